# The survival and two-player modes: their tests on small battles built by code and on the
# battles the program starts (which need the game's start-up code).
ragbrawl_tests(test_survival tests/survival DEPS game)
ragbrawl_tests(test_pvp tests/pvp DEPS game)
ragbrawl_bench(survival game)

if(RAGBRAWL_TESTS)
  # One two-player round played on the keyboard to its winner popup and a new round.
  add_test(NAME Script.PvpRound
           COMMAND ragbrawl --headless --pvp --seed 1 --data-dir "${CMAKE_BINARY_DIR}/script-pvp-data"
                   --script "${CMAKE_SOURCE_DIR}/content/scripts/pvp_round.script")
endif()
