# The survival and two-player modes: their tests on small battles built by code.
ragbrawl_tests(test_survival tests/survival DEPS modes)
ragbrawl_tests(test_pvp tests/pvp DEPS modes)
