# The engine: each engine module depends only on engine modules, never on the game.
if(EMSCRIPTEN)
  ragbrawl_module(eng_platform engine/platform DEPS nlohmann_json::nlohmann_json SDL2::SDL2 CURL::libcurl)
else()
  # libcurl is opened when the first request is made (engine/platform/http.cpp), so the
  # program links only its declarations: a start that downloads nothing maps none of it.
  ragbrawl_module(eng_platform engine/platform DEPS nlohmann_json::nlohmann_json SDL2::SDL2 ${CMAKE_DL_LIBS})
  target_include_directories(eng_platform PUBLIC
    $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
endif()
ragbrawl_module(eng_scene engine/scene DEPS eng_platform nlohmann_json::nlohmann_json)
ragbrawl_module(eng_app engine/app DEPS eng_scene eng_platform)

ragbrawl_tests(test_engine_scene tests/engine/scene DEPS eng_scene)
ragbrawl_tests(test_engine_platform tests/engine/platform DEPS eng_platform)
ragbrawl_tests(test_engine_app tests/engine/app DEPS eng_app)
