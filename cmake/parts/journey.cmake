# Whole-program runs the way players meet the game: random input over the screens and
# battles, and the program killed at random moments of play and saving.
ragbrawl_tests(test_journey tests/journey DEPS game)
if(TARGET test_journey)
  add_dependencies(test_journey ragbrawl)
endif()
