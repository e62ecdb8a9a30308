# The browser build's libraries: built as WebAssembly from Debian's source packages by
# scripts/web_setup into RAGBRAWL_WEB_DEPS, and offered under the targets the native build
# finds on the system, so that every module links the same names in both builds.
set(RAGBRAWL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web_setup installed the browser build's libraries")
set(RAGBRAWL_TESTS OFF CACHE BOOL "" FORCE)
set(RAGBRAWL_BENCH OFF CACHE BOOL "" FORCE)
set(RAGBRAWL_SANITIZE OFF CACHE BOOL "" FORCE)
set(web_lib "${RAGBRAWL_WEB_DEPS}/lib")
set(web_inc "${RAGBRAWL_WEB_DEPS}/include")
foreach(lib libSDL2.a libSDL2_ttf.a libSDL2_image.a libfreetype.a libbox2d.a)
  if(NOT EXISTS "${web_lib}/${lib}")
    message(FATAL_ERROR "${web_lib}/${lib} is missing: run scripts/web_setup first")
  endif()
endforeach()

# C++ exceptions (the content loaders catch parse errors) in emscripten's JavaScript form:
# the page's loop leaves main's frame by a JavaScript throw that must pass C++ frames
# without running their destructors (the game lives in them), and WebAssembly exceptions
# would run them. The older libc++ gets the few pieces it lacks.
# Warnings stay errors in the native build; clang's extra ones here are shown, not fatal.
add_compile_options(-Wno-error -Wno-deprecated-experimental-coroutine -fexceptions
                    "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/app/browser_compat.h")
add_link_options(-fexceptions)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${web_inc}")

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${web_lib}/libSDL2.a"
                      INTERFACE_INCLUDE_DIRECTORIES "${web_inc}/SDL2")

add_library(box2d::box2d STATIC IMPORTED)
set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION "${web_lib}/libbox2d.a"
                      INTERFACE_INCLUDE_DIRECTORIES "${web_inc}")

add_library(web_freetype STATIC IMPORTED)
set_target_properties(web_freetype PROPERTIES IMPORTED_LOCATION "${web_lib}/libfreetype.a")
add_library(PkgConfig::SDL2_TTF STATIC IMPORTED)
set_target_properties(PkgConfig::SDL2_TTF PROPERTIES IMPORTED_LOCATION "${web_lib}/libSDL2_ttf.a"
                      INTERFACE_LINK_LIBRARIES "web_freetype;SDL2::SDL2")
add_library(PkgConfig::SDL2_IMAGE STATIC IMPORTED)
set_target_properties(PkgConfig::SDL2_IMAGE PROPERTIES
                      IMPORTED_LOCATION "${web_lib}/libSDL2_image.a"
                      INTERFACE_LINK_LIBRARIES SDL2::SDL2)

# HTTP in the page goes through the browser's fetch (engine/platform/http_browser.cpp).
add_library(CURL::libcurl INTERFACE IMPORTED)
target_link_options(CURL::libcurl INTERFACE -sFETCH=1)
