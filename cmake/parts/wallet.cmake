# The coin wallet and the quests: the wallet is a user-interface counter, so progression
# draws on the toolkit; the quest screen's tests and benchmark run on the shipped content.
target_link_libraries(progression PUBLIC eng_ui)

ragbrawl_tests(test_wallet tests/wallet DEPS game)
if(TARGET test_wallet AND TARGET assets)
  add_dependencies(test_wallet assets)
endif()
ragbrawl_bench(quests game)
