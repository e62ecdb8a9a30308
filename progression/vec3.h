#pragma once
/// The three-float value (position, Euler rotation in degrees, scale) carried by records.
namespace progression_detail {
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3&) const = default;
};
}  // namespace progression_detail
using RecordVec3 = progression_detail::Vec3;
