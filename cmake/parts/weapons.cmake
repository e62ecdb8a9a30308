# Weapons in hand: the held weapon, pick-up, throw and drop, skills and the power buttons.
# Built on the fighters and enemies (the fighters module links back to this one: the
# player fighter wires its spells and empties its hand through it); the power buttons save
# through the screens of the shop module when it is there.
if(TARGET fighters AND TARGET enemies)
  ragbrawl_module(weapons weapons DEPS core fighters enemies progression)
  foreach(dep eng_physics eng_render eng_ui)
    if(TARGET ${dep})
      target_link_libraries(weapons PUBLIC ${dep})
    endif()
  endforeach()
  if(TARGET shop)
    target_link_libraries(weapons PUBLIC shop)
    target_compile_definitions(weapons PUBLIC RAGBRAWL_WEAPONS_SAVES=1)
  endif()
  ragbrawl_tests(test_weapons tests/weapons DEPS weapons)
  ragbrawl_bench(weapons weapons)
endif()
