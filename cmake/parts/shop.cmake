# The stores and the lucky wheel: their tests and benchmark run on the shipped content; the
# script tests play the program itself.
ragbrawl_tests(test_shop tests/shop DEPS game)
if(TARGET test_shop)
  add_dependencies(test_shop ragbrawl)
  target_compile_definitions(test_shop PRIVATE RAGBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
ragbrawl_bench(stores game)
if(TARGET bench_stores)
  target_compile_definitions(bench_stores PRIVATE RAGBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
