# Platform services: benchmark and the interoperability check of the binary save format
# against a real .NET-family serializer (Mono's BinaryFormatter).
ragbrawl_bench(platform eng_platform)

if(RAGBRAWL_TESTS)
  find_program(RAGBRAWL_MCS mcs)
  find_program(RAGBRAWL_MONO mono)
  file(GLOB nrbf_interop_cs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/nrbf-interop/*.cs")
  add_executable(test_nrbf_interop "${CMAKE_SOURCE_DIR}/tools/nrbf-interop/interop_test.cpp")
  target_link_libraries(test_nrbf_interop PRIVATE eng_platform GTest::gtest GTest::gtest_main)
  string(REPLACE ";" "|" nrbf_interop_cs_list "${nrbf_interop_cs}")
  target_compile_definitions(test_nrbf_interop PRIVATE
    RAGBRAWL_MCS="${RAGBRAWL_MCS}" RAGBRAWL_MONO="${RAGBRAWL_MONO}"
    RAGBRAWL_INTEROP_SOURCES="${nrbf_interop_cs_list}"
    RAGBRAWL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME nrbf_interop COMMAND test_nrbf_interop)
  set_tests_properties(nrbf_interop PROPERTIES TIMEOUT 300)
endif()
