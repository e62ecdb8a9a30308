# The adventure: its controller, HUD, level buttons and tiers (the modes module, declared
# with the save screens), their tests on small battles built by code, and the level benchmark.
ragbrawl_tests(test_modes tests/modes DEPS modes)
ragbrawl_bench(adventure game)

if(RAGBRAWL_TESTS)
  # A level started from the command line plays headless and reports its result.
  add_test(NAME Adventure.LevelRunsHeadlessAndReports
           COMMAND ragbrawl --headless --level 1 --seconds 3 --report
                   --data-dir "${CMAKE_BINARY_DIR}/adventure-level-data")
  set_tests_properties(Adventure.LevelRunsHeadlessAndReports PROPERTIES
    PASS_REGULAR_EXPRESSION "\"adventure\":{\"mode\":\"adventure\",\"level\":1,\"result\":\"running\"")
endif()
