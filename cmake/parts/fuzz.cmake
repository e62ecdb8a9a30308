# Fuzzing: the harnesses of fuzz/ (the binary save reader with a peak-memory check, the
# preference file, the content loader). In the test build each runs briefly under CTest
# with a small mutating driver; `make fuzz` builds them with libFuzzer (clang) and runs
# each for longer.
option(RAGBRAWL_LIBFUZZER "Build the fuzz harnesses against libFuzzer (clang)" OFF)

add_library(fuzz_support STATIC "${CMAKE_SOURCE_DIR}/fuzz/peak_memory.cpp")
target_include_directories(fuzz_support PUBLIC "${CMAKE_SOURCE_DIR}")
if(TARGET test_engine_platform)
  target_link_libraries(test_engine_platform PRIVATE fuzz_support)
endif()
