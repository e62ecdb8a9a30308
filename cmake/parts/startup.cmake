# The start-up loader: its tests run on the shipped catalogue and content; the restart test
# plays the program itself twice on one data folder.
ragbrawl_tests(test_startup tests/startup DEPS game)
if(TARGET test_startup)
  add_dependencies(test_startup ragbrawl)
  target_compile_definitions(test_startup PRIVATE RAGBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
