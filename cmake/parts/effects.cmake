# Skill effects: their sources are part of the weapons module (weapons/effects/); their
# tests fire them in real physics, alone and from every catalogue weapon in the arena.
# Area files are read in name order, before the weapons area: the guard looks for the
# sources, and the links are resolved when the build is generated.
if(EXISTS "${CMAKE_SOURCE_DIR}/weapons/effects/effect_types.h" AND
   EXISTS "${CMAKE_SOURCE_DIR}/shop/power_ui.h")
  ragbrawl_tests(test_effects tests/effects DEPS game)
  ragbrawl_bench(effects game)
endif()
