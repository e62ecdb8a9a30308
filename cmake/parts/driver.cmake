# The script driver: its benchmark, and the documented example script played as a test.
ragbrawl_bench(script game)

if(RAGBRAWL_TESTS)
  add_test(NAME Script.ExampleSandboxControls
           COMMAND ragbrawl --headless --sandbox --data-dir "${CMAKE_BINARY_DIR}/script-example-data"
                   --script "${CMAKE_SOURCE_DIR}/content/scripts/sandbox_controls.script")
endif()
