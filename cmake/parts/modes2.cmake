# The survival and two-player modes: their tests on small battles built by code (the shared
# weapon fixture registers the screens' types too, so the tests link the shop).
ragbrawl_tests(test_survival tests/survival DEPS modes shop)
ragbrawl_tests(test_pvp tests/pvp DEPS modes shop)
