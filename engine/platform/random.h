#pragma once
/// The one seedable random source. Same seed, same sequence on every platform
/// (xoshiro128** with splitmix seeding; no implementation-defined distributions).
#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);

    /// Uniform integer in [a, b); returns a when b <= a.
    int range(int a, int b);
    /// Uniform float in [a, b], both ends included.
    float range(float a, float b);
    /// Uniform float in [0, 1].
    float value();
    uint32_t next();

private:
    uint32_t s_[4];
};

/// The shared instance the game draws from; the application seeds it from --seed.
Random& random();

}  // namespace eng
