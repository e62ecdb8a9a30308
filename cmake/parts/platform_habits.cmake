# What players expect of a game window and of a phone app: the window's habits, focus and
# background, rebinding, volumes and the ads switch. The presentation applies the stored
# volumes, so the application layer links the sound.
target_link_libraries(eng_app PUBLIC eng_audio)

# Whole-program tests: they build the game from the shipped content and play the program.
ragbrawl_tests(test_platform tests/platform DEPS game)
if(TARGET test_platform)
  add_dependencies(test_platform ragbrawl)
  if(TARGET assets)
    add_dependencies(test_platform assets)
  endif()
  target_compile_definitions(test_platform PRIVATE RAGBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
