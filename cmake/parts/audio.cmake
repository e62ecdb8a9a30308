# Sound: WAV clips, audio sources and the mixer with its SDL and null back ends.
ragbrawl_module(eng_audio engine/audio DEPS eng_scene SDL2::SDL2)
ragbrawl_tests(test_engine_audio tests/engine/audio DEPS eng_audio)
ragbrawl_bench(audio eng_audio)
