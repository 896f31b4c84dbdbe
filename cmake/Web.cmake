# The browser build (scripts/web): the web layer (src/web) over the programs' layer, linked into
# one page. Its data is the data folder of a native build (the compiled tables come from the
# native `mergefort tables build`), packed beside the .wasm and preloaded before the game starts.
#
#   emcmake cmake -S . -B build/emscripten -DMERGEFORT_WEB_DATA=build/dev/data
#                 -DMERGEFORT_WEB_OUT=build/web
set(MERGEFORT_WEB_DATA "" CACHE PATH "The data folder of a native build")
set(MERGEFORT_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page is written")
set(MERGEFORT_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "The DejaVu fonts")
if(NOT EXISTS ${MERGEFORT_WEB_DATA}/Pack/ExcelData)
  message(FATAL_ERROR "MERGEFORT_WEB_DATA (\"${MERGEFORT_WEB_DATA}\") is not the data folder of a "
                      "native build: no Pack/ExcelData in it")
endif()

mf_layer(web web BELOW app EXCLUDE "src/web/WebMain\\.cpp$")
# The desktop client's drawing and sound code that needs no SDL (the geometry of shapes, the scene
# walk, the sprite looks): the page draws and sounds the same.
foreach(shared Geometry ShapeStyle SceneWalk SpriteLooks Letterbox PlaceholderSound Mixer)
  target_sources(mf_web PRIVATE ${CMAKE_SOURCE_DIR}/src/app/client/${shared}.cpp)
endforeach()

add_executable(mergefort_web src/web/WebMain.cpp)
target_link_libraries(mergefort_web PRIVATE mf_web)
set_target_properties(mergefort_web PROPERTIES OUTPUT_NAME mergefort SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${MERGEFORT_WEB_OUT})
target_link_options(mergefort_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS,IDBFS,addRunDependency,removeRunDependency]
  -lidbfs.js
  --preload-file ${MERGEFORT_WEB_DATA}@/data)
set_property(TARGET mergefort_web APPEND PROPERTY LINK_DEPENDS
  ${MERGEFORT_WEB_DATA}/../data.stamp)

# The page around the game, and the fonts its canvas writes with (the desktop client's faces).
set(page_files ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js)
set(font_files ${MERGEFORT_WEB_FONTS}/DejaVuSans.ttf ${MERGEFORT_WEB_FONTS}/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${MERGEFORT_WEB_OUT}/page.stamp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MERGEFORT_WEB_OUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${MERGEFORT_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy ${font_files} ${MERGEFORT_WEB_OUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E touch ${MERGEFORT_WEB_OUT}/page.stamp
  DEPENDS ${page_files} ${font_files}
  VERBATIM)
add_custom_target(mergefort_page ALL DEPENDS ${MERGEFORT_WEB_OUT}/page.stamp)

# The command-line program under node, reading and writing the machine's files: the headless
# tools (`run`, `sim`) of the browser build, to check that it plays as the native one does.
add_executable(mergefort_node src/app/main.cpp)
target_link_libraries(mergefort_node PRIVATE mf_app)
set_target_properties(mergefort_node PROPERTIES SUFFIX .js)
target_link_options(mergefort_node PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
