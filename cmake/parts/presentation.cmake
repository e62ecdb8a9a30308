# Presentation: the renderer and what it draws, the user-interface toolkit and input.
ragbrawl_module(eng_render engine/render DEPS eng_scene SDL2::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF)
ragbrawl_module(eng_ui engine/ui DEPS eng_render)
target_link_libraries(eng_app PUBLIC eng_render eng_ui)

ragbrawl_tests(test_engine_render tests/engine/render DEPS eng_render)
ragbrawl_tests(test_engine_ui tests/engine/ui DEPS eng_ui)
ragbrawl_bench(render eng_app)
