# The physics layer over Box2D: bodies, colliders, joints, layers, contacts, ray casts.
ragbrawl_module(eng_physics engine/physics DEPS eng_scene box2d::box2d)
ragbrawl_tests(test_engine_physics tests/engine/physics DEPS eng_physics)
ragbrawl_bench(physics eng_physics box2d::box2d)
