# Replays played by the program itself: a recorded run and its replay must match to the
# bit, and a replay that does not belong to this program and content is refused; the pause
# menu's button that saves one.
ragbrawl_tests(test_replay tests/replay DEPS eng_app menus)
if(TARGET test_replay)
  add_dependencies(test_replay ragbrawl)
  target_compile_definitions(test_replay PRIVATE RAGBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
