# The program: the engine plus every game module that exists.
add_executable(ragbrawl game/main.cpp)
target_link_libraries(ragbrawl PRIVATE eng_app)

ragbrawl_bench(scene eng_scene)
