# The fighters: the combat vocabulary and sound manager (core), and the player fighter,
# its limbs, the joystick drive, the referee, the camera and the hit feedback (fighters).
if(TARGET eng_audio)
  ragbrawl_module(core core DEPS eng_scene eng_audio eng_platform)
  ragbrawl_tests(test_core tests/core DEPS core)

  ragbrawl_module(fighters fighters DEPS core progression)
  ragbrawl_tests(test_fighters tests/fighters DEPS fighters)
  ragbrawl_bench(fighters fighters)

  # The physics and presentation modules are declared by area files read after this one.
  function(ragbrawl_fighters_engine_deps)
    foreach(dep eng_physics eng_render eng_ui)
      if(TARGET ${dep})
        target_link_libraries(fighters PUBLIC ${dep})
      endif()
    endforeach()
  endfunction()
  cmake_language(DEFER CALL ragbrawl_fighters_engine_deps)
endif()
