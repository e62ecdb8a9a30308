# The coin wallet and the quests: their tests and benchmark run on the shipped content.
ragbrawl_tests(test_wallet tests/wallet DEPS game)
if(TARGET test_wallet AND TARGET assets)
  add_dependencies(test_wallet assets)
endif()
ragbrawl_bench(quests game)
