# The fighters: the combat vocabulary and sound manager (core), and the player fighter,
# its limbs, the joystick drive, the referee, the camera and the hit feedback (fighters).
if(TARGET eng_audio)
  ragbrawl_module(core core DEPS eng_scene eng_audio eng_platform)
  ragbrawl_tests(test_core tests/core DEPS core)
endif()

# Physics and presentation are declared by area files read after this one.
if(TARGET core AND EXISTS "${CMAKE_SOURCE_DIR}/cmake/parts/physics.cmake"
   AND EXISTS "${CMAKE_SOURCE_DIR}/cmake/parts/presentation.cmake")
  # The lowest of the battle folders: it sees the power buttons and the weapon hand only
  # through the small interfaces it and the progression module declare.
  ragbrawl_module(fighters fighters DEPS core progression eng_physics eng_render eng_ui)
  ragbrawl_tests(test_fighters tests/fighters DEPS fighters)
  ragbrawl_bench(fighters fighters)
endif()
