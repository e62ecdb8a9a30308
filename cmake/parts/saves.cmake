# The screens that own save files, the save tests, the Mono interoperability check of the
# six save files, and the save benchmark.
# Modes run battles, so they sit on the battle folders; the shop's screens sit on the modes.
ragbrawl_module(modes modes DEPS progression fighters enemies weapons EXCLUDE modes/menus)
ragbrawl_module(shop shop DEPS modes progression)
# The menus and the start-up loader sit beside the shop: they join the screens.
ragbrawl_module(menus modes/menus DEPS shop modes progression)

ragbrawl_tests(test_saves tests/saves DEPS progression shop modes)
ragbrawl_bench(saves menus progression shop modes)

if(RAGBRAWL_TESTS)
  find_program(RAGBRAWL_MCS mcs)
  find_program(RAGBRAWL_MONO mono)
  # The record classes and their descriptions are the ones the codec's own interop check
  # compiles.
  file(GLOB save_interop_cs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/save-interop/*.cs")
  list(APPEND save_interop_cs "${CMAKE_SOURCE_DIR}/tools/nrbf-interop/SaveRecords.cs"
    "${CMAKE_SOURCE_DIR}/tools/nrbf-interop/Description.cs")
  add_executable(test_save_interop "${CMAKE_SOURCE_DIR}/tools/save-interop/save_interop_test.cpp")
  target_link_libraries(test_save_interop PRIVATE progression shop modes GTest::gtest GTest::gtest_main)
  string(REPLACE ";" "|" save_interop_cs_list "${save_interop_cs}")
  target_compile_definitions(test_save_interop PRIVATE
    RAGBRAWL_MCS="${RAGBRAWL_MCS}" RAGBRAWL_MONO="${RAGBRAWL_MONO}"
    RAGBRAWL_SAVE_INTEROP_SOURCES="${save_interop_cs_list}")
  add_test(NAME save_interop COMMAND test_save_interop)
  set_tests_properties(save_interop PROPERTIES TIMEOUT 300)
endif()
