# Level hazards: their motions on small scenes, and their templates in the real battle.
ragbrawl_tests(test_hazards tests/hazards DEPS game)
if(TARGET test_hazards AND TARGET assets)
  add_dependencies(test_hazards assets)
endif()
