# The home and pause menus, the settings and the one game scene: their tests build the game
# from the shipped content and play the program.
ragbrawl_tests(test_menus tests/menus DEPS game)
if(TARGET test_menus)
  add_dependencies(test_menus ragbrawl)
  if(TARGET assets)
    add_dependencies(test_menus assets)
  endif()
  target_compile_definitions(test_menus PRIVATE RAGBRAWL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()

# The shared weapon fixture reads the whole template folder, the game's menu included, so
# the binaries built on it link the menus (they are declared by other areas, after this one).
function(menus_link_fixture_users)
  foreach(t IN ITEMS test_weapons test_pvp)
    if(TARGET ${t})
      target_link_libraries(${t} PRIVATE menus)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL menus_link_fixture_users)

# The start to the first drawn home frame and a screen switch (`make bench`).
ragbrawl_bench(menus game)
