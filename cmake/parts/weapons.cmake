# Weapons in hand: the held weapon, pick-up, throw and drop, skills and the power buttons.
# The highest of the battle folders: built on the fighters and enemies. The power buttons
# save through the screens they are given (`SavedScreen`), whichever module those live in.
if(TARGET fighters AND TARGET enemies)
  ragbrawl_module(weapons weapons DEPS core fighters enemies progression eng_physics eng_render eng_ui)
  # The tests play whole battles, with the screens that save.
  ragbrawl_tests(test_weapons tests/weapons DEPS weapons shop)
  ragbrawl_bench(weapons weapons)
endif()
