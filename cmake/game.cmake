# The program: the engine plus every game module, and the game's own start-up code.
set(game_modules eng_physics eng_render eng_ui core fighters enemies weapons modes progression shop)
set(linked_game_modules)
foreach(m IN LISTS game_modules)
  if(TARGET ${m})
    list(APPEND linked_game_modules ${m})
  endif()
endforeach()

file(GLOB game_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/game/*.cpp")
list(REMOVE_ITEM game_srcs "${CMAKE_SOURCE_DIR}/game/main.cpp")
add_library(game STATIC ${game_srcs})
target_link_libraries(game PUBLIC eng_app eng_audio ${linked_game_modules})
foreach(m IN LISTS linked_game_modules)
  string(TOUPPER ${m} upper)
  string(REPLACE "ENG_" "" upper ${upper})
  target_compile_definitions(game PUBLIC RAGBRAWL_HAS_${upper}=1)
endforeach()

add_executable(ragbrawl game/main.cpp)
target_link_libraries(ragbrawl PRIVATE game)
if(TARGET assets)
  add_dependencies(ragbrawl assets)  # the pictures and sounds it loads
endif()

ragbrawl_tests(test_game tests/game DEPS game)
ragbrawl_bench(scene eng_scene)
ragbrawl_bench(sandbox game)
