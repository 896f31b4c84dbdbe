# The source folders are layers, each a static library that links only the layer below it. A
# layer's headers are reachable only through an include root of its own, which the layers above
# inherit by linking: so an include that points up (core including a board header) does not
# compile. The order is written down, with what each layer owns, in docs/ARCHITECTURE.md.
#
#   mf_layer(NAME DIR [BELOW lower-layer] [EXCLUDE regex])
#
# makes the library mf_NAME from every .cpp under src/DIR and gives it the include root
# layers/NAME, where a link named like DIR's first component points at src/DIR.

set(MF_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

function(mf_layer name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "BELOW;EXCLUDE" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  add_library(mf_${name} STATIC ${sources})
  set(root ${MF_LAYER_ROOTS}/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
  endif()
  target_include_directories(mf_${name} PUBLIC ${root})
  if(arg_BELOW)
    target_link_libraries(mf_${name} PUBLIC mf_${arg_BELOW})
  endif()
endfunction()
