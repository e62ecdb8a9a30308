# The balance simulator (game/balance*.cpp, built into the game library): its chart is drawn
# with Cairo (and its fonts found by fontconfig), its tests fight small runs on the shipped content, its benchmark measures duels
# per second and the scaling with worker processes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BALANCE_CAIRO REQUIRED IMPORTED_TARGET cairo fontconfig)
# The game library is made after the areas: link it to Cairo once it exists.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL
               target_link_libraries game PUBLIC PkgConfig::BALANCE_CAIRO)
ragbrawl_tests(test_balance tests/balance DEPS game)
ragbrawl_bench(balance game)
