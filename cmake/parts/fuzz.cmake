# Fuzzing: the harnesses of fuzz/ (the binary save reader with a peak-memory check, the
# preference file, the content loader). In the test build each runs briefly under CTest
# with a small mutating driver; `make fuzz` builds them with libFuzzer (clang) and runs
# each for longer.
option(RAGBRAWL_FUZZ "Build the fuzz harnesses (always with the tests)" OFF)
option(RAGBRAWL_LIBFUZZER "Drive the fuzz harnesses with libFuzzer (clang)" OFF)

add_library(fuzz_support STATIC "${CMAKE_SOURCE_DIR}/fuzz/peak_memory.cpp")
target_include_directories(fuzz_support PUBLIC "${CMAKE_SOURCE_DIR}")
if(TARGET test_engine_platform)
  target_link_libraries(test_engine_platform PRIVATE fuzz_support)
endif()

# One executable per harness; the test build runs each for RAGBRAWL_FUZZ_SECONDS.
set(RAGBRAWL_FUZZ_SECONDS 10 CACHE STRING "How long CTest runs each fuzz harness")
if(RAGBRAWL_TESTS OR RAGBRAWL_FUZZ)
  set(fuzz_deps_nrbf progression)
  set(fuzz_deps_prefs eng_platform)
  set(fuzz_deps_content game)
  foreach(harness IN ITEMS nrbf prefs content)
    if(RAGBRAWL_LIBFUZZER)
      set(driver "${CMAKE_SOURCE_DIR}/fuzz/libfuzzer_seeds.cpp")
    else()
      set(driver "${CMAKE_SOURCE_DIR}/fuzz/standalone_main.cpp")
    endif()
    add_executable(fuzz_${harness} "${CMAKE_SOURCE_DIR}/fuzz/${harness}_fuzz.cpp"
                                   "${CMAKE_SOURCE_DIR}/fuzz/harness.cpp" "${driver}")
    target_link_libraries(fuzz_${harness} PRIVATE ${fuzz_deps_${harness}} fuzz_support)
    set_target_properties(fuzz_${harness} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    if(RAGBRAWL_LIBFUZZER)
      target_compile_options(fuzz_${harness} PRIVATE -fsanitize=fuzzer)
      target_link_options(fuzz_${harness} PRIVATE -fsanitize=fuzzer)
    elseif(RAGBRAWL_TESTS)
      add_test(NAME fuzz_${harness} COMMAND fuzz_${harness} -max_total_time=${RAGBRAWL_FUZZ_SECONDS})
      set_tests_properties(fuzz_${harness} PROPERTIES TIMEOUT 300 LABELS fuzz)
    endif()
  endforeach()
endif()
