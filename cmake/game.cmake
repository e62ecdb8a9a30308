# The program: the engine plus every game module, and the game's own start-up code.

file(GLOB game_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/game/*.cpp")
list(REMOVE_ITEM game_srcs "${CMAKE_SOURCE_DIR}/game/main.cpp")
add_library(game STATIC ${game_srcs})
target_link_libraries(game PUBLIC eng_app eng_audio eng_physics core fighters enemies weapons
                                   progression shop modes menus)

add_executable(ragbrawl game/main.cpp)
target_link_libraries(ragbrawl PRIVATE game)
if(TARGET assets)
  add_dependencies(ragbrawl assets)  # the pictures and sounds it loads
endif()

ragbrawl_tests(test_game tests/game DEPS game)
ragbrawl_bench(scene eng_scene)
ragbrawl_bench(sandbox game)
