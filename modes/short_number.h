#pragma once
/// Scores on screen: floats holding whole numbers, written in their shortest decimal form
/// ("44", not "44.000000"; "2.5" stays "2.5").
#include <charconv>
#include <string>

inline std::string shortNumber(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
