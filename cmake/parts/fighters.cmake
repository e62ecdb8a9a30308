# The fighters: the combat vocabulary and sound manager (core), and the player fighter,
# its limbs, the joystick drive, the referee, the camera and the hit feedback (fighters).
if(TARGET eng_audio)
  ragbrawl_module(core core DEPS eng_scene eng_audio eng_platform)
  ragbrawl_tests(test_core tests/core DEPS core)
endif()

# Physics and presentation are declared by area files read after this one.
if(TARGET core AND EXISTS "${CMAKE_SOURCE_DIR}/cmake/parts/physics.cmake"
   AND EXISTS "${CMAKE_SOURCE_DIR}/cmake/parts/presentation.cmake")
  ragbrawl_module(fighters fighters DEPS core progression eng_physics eng_render eng_ui)
  # The player fighter puts its spells on the power buttons and empties its weapon hand at
  # death, and the weapons read their holder's manager: the two static libraries depend on
  # each other. The weapons module is declared by its own area file, read after this one.
  target_link_libraries(fighters PUBLIC weapons)
  ragbrawl_tests(test_fighters tests/fighters DEPS fighters)
  ragbrawl_bench(fighters fighters)
endif()
