#pragma once
/// Scores on screen: floats holding whole numbers, written in their shortest decimal form
/// ("44", not "44.000000"; "2.5" stays "2.5").
#include <charconv>
#include <cmath>
#include <string>

inline std::string shortNumber(float v) {
    char buf[32];
    // A whole number below 100000 in size (every score) is its integer's digits, which is
    // its shortest form: the exponent form wins from 100000 on ("1e+05"). Some standard
    // libraries find a float's shortest form by printing and reading back in a loop, and
    // the battle writes its scores every frame.
    if (v > -100000.0f && v < 100000.0f && v == static_cast<float>(static_cast<int>(v)) &&
        !(v == 0 && std::signbit(v))) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int>(v));
        return std::string(buf, r.ptr);
    }
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
