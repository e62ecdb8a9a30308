# The coin wallet and the quests: their tests and benchmark run on the shipped content.
ragbrawl_tests(test_wallet tests/wallet DEPS game)
if(TARGET test_wallet AND TARGET assets)
  add_dependencies(test_wallet assets)
endif()
ragbrawl_bench(quests game)
# The script test plays the program itself.
if(TARGET test_wallet)
  add_dependencies(test_wallet ragbrawl)
  target_compile_definitions(test_wallet PRIVATE RAGBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
