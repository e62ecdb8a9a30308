# The adventure: its controller, HUD, level buttons and tiers (the modes module, declared
# with the save screens), their tests on small battles built by code, and the level benchmark.
ragbrawl_tests(test_modes tests/modes DEPS modes)
