# The browser build's toolchain settings, made before any target. C++ exceptions are on (the frame
# catches what a game hook throws, the JSON reader reports by throwing): emscripten's default
# leaves them uncaught. A routine hands control to the next one by a tail call (a co_await's
# await_suspend returning a handle), which WebAssembly has as a feature of its own: the page needs
# a browser with tail calls (Chromium 112, Firefox 121, Safari 18.2 and later). The old libc++
# offers coroutines only under std::experimental, which the compiler warns about;
# engine/Coroutine.h picks that header on purpose.
#
# Types are compared by name, not by the address of their type_info: the compiler gives a pointer
# to a class that a file only declares a type_info of that file's own, so the same type can have
# two, and libc++ would otherwise take them for two types (an event's MergeItem* payload would not
# unbox where MergeItem is complete).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine
                    -D_LIBCPP_TYPEINFO_COMPARISON_IMPLEMENTATION=2)
add_link_options(-fexceptions -mtail-call)

# The JSON library is header-only, so the browser build uses the system's copy; but the system's
# include folder holds the native C library too, which must not shadow emscripten's. A folder of
# the build tree links to the library's headers alone.
find_path(MF_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/local/include /usr/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(MF_JSON_SHIM ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${MF_JSON_SHIM})
if(NOT EXISTS ${MF_JSON_SHIM}/nlohmann)
  file(CREATE_LINK ${MF_JSON_INCLUDE}/nlohmann ${MF_JSON_SHIM}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${MF_JSON_SHIM})
