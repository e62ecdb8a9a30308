# The daily gifts: the calendar's tests run on the shipped content and play the program.
ragbrawl_tests(test_daily tests/daily DEPS game)
if(TARGET test_daily)
  add_dependencies(test_daily ragbrawl)
  if(TARGET assets)
    add_dependencies(test_daily assets)
  endif()
  target_compile_definitions(test_daily PRIVATE RAGBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
