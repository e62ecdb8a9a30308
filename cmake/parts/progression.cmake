# The catalogue records, their loader and the components that hold them.
ragbrawl_module(progression progression DEPS eng_scene eng_platform nlohmann_json::nlohmann_json)
ragbrawl_tests(test_progression tests/progression DEPS progression)
# The content check compares the records' pictures with the art this build draws.
if(TARGET test_progression AND TARGET assets)
  add_dependencies(test_progression assets)
endif()
