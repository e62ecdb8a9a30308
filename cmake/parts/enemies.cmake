# The enemy side: the enemy fighter and its limbs, on top of the fighters module. Area files
# are read in name order, so the fighters module is declared after this file: the guard
# looks for its sources, and the link to it is resolved when the build is generated.
if(EXISTS "${CMAKE_SOURCE_DIR}/fighters/fighter_types.h")
  ragbrawl_module(enemies enemies DEPS fighters eng_physics eng_render eng_ui)
  ragbrawl_tests(test_enemies tests/enemies DEPS enemies)
endif()
