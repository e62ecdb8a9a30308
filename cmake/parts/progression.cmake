# The catalogue records, their loader and the components that hold them.
# Below every battle folder; it may use any engine module (its counters and screens are UI).
ragbrawl_module(progression progression DEPS eng_scene eng_platform eng_render eng_ui eng_audio
                nlohmann_json::nlohmann_json)
ragbrawl_tests(test_progression tests/progression DEPS progression)
# The content check compares the records' pictures with the art this build draws.
if(TARGET test_progression AND TARGET assets)
  add_dependencies(test_progression assets)
endif()
