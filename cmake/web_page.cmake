# The page: build/web/ holds index.html, ragbrawl.js, ragbrawl.wasm and ragbrawl.data (the
# content, the generated art and sounds, and the font, at the paths the program reads).
set(RAGBRAWL_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/test/assets" CACHE PATH
    "The generated art and sounds of a native build, packaged into the page")
set(RAGBRAWL_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(web_font "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
foreach(need "${RAGBRAWL_WEB_ASSETS}/art/manifest.txt" "${RAGBRAWL_WEB_ASSETS}/sounds/manifest.txt"
        "${web_font}")
  if(NOT EXISTS "${need}")
    message(FATAL_ERROR "${need} is missing: `make web` draws the art natively first")
  endif()
endforeach()

# The package is made when the program links: relink whenever a packaged file changes.
file(GLOB_RECURSE web_packaged CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*"
     "${RAGBRAWL_WEB_ASSETS}/*")
file(GLOB web_page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/page/*")
set(web_pre "${CMAKE_SOURCE_DIR}/web/pre.js")

# The balance simulator starts worker processes and draws with Cairo: the page answers its
# commands with web/balance_web.cpp instead.
get_target_property(game_sources game SOURCES)
list(FILTER game_sources EXCLUDE REGEX "/game/balance[^/]*\\.cpp$")
set_target_properties(game PROPERTIES SOURCES "${game_sources}")
target_sources(game PRIVATE "${CMAKE_SOURCE_DIR}/web/balance_web.cpp")

set_target_properties(ragbrawl PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY "${RAGBRAWL_WEB_OUT}"
  LINK_DEPENDS "${web_pre};${CMAKE_SOURCE_DIR}/web/library_funcs.json;${web_packaged}")
target_link_options(ragbrawl PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=ccall
  # The helpers SDL's sound calls from its own script, which this emscripten does not add.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
  "SHELL:--pre-js ${web_pre}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${RAGBRAWL_WEB_ASSETS}@/assets"
  "SHELL:--preload-file ${web_font}@${web_font}"
  "SHELL:--exclude-file *.part")

# The page itself (markup, style, the loader) is copied beside the program.
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory "${RAGBRAWL_WEB_OUT}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_page_files} "${RAGBRAWL_WEB_OUT}/"
  DEPENDS ${web_page_files}
  COMMENT "Copying the page"
  VERBATIM)
