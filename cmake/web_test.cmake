# The page played in headless Chromium (tests/web/page_test.mjs), run by ctest after
# `make test` has built the page; run by ctest alone without a page, it is skipped, saying
# so. scripts/setup installs node and chromium.
find_program(RAGBRAWL_NODE node)
find_program(RAGBRAWL_CHROMIUM chromium)
add_test(NAME WebPage.PlayedByTouchInHeadlessChromium
         COMMAND "${RAGBRAWL_NODE}" "${CMAKE_SOURCE_DIR}/tests/web/page_test.mjs"
                 "${CMAKE_SOURCE_DIR}/build/web" "${CMAKE_BINARY_DIR}/web-page")
set_tests_properties(WebPage.PlayedByTouchInHeadlessChromium PROPERTIES
  ENVIRONMENT "CHROMIUM=${RAGBRAWL_CHROMIUM}" SKIP_RETURN_CODE 77 TIMEOUT 300)
