# The catalogue records, their loader and the components that hold them.
ragbrawl_module(progression progression DEPS eng_scene eng_platform nlohmann_json::nlohmann_json)
ragbrawl_tests(test_progression tests/progression DEPS progression)
