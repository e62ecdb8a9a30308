// The scores' text: the shortest decimal form of the float, whole numbers or not.
#include "modes/short_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>

namespace {

// Checks shortNumber against std::to_chars, which without a format gives the shortest text that
// reads back as the same float. It writes no terminating zero, so the string is cut at the
// returned pointer.
std::string shortest(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

TEST(ShortNumber, WritesTheShortestForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {44.0f, "44"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {-7.0f, "-7"},
        {99999.0f, "99999"},
        {-99999.0f, "-99999"},
        {100000.0f, "1e+05"},
        {-100000.0f, "-1e+05"},
        {1234567.0f, "1234567"},
        {1e6f, "1e+06"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortNumber(c.value), c.text) << c.value;
}

TEST(ShortNumber, EveryWholeScoreReadsAsTheGeneralConversionWritesIt) {
    // The range crosses 100000 on both sides, where the form changes: 100000 is shorter as 1e+05,
    // while 100001 stays in plain digits.
    for (int i = -200000; i <= 200000; ++i) {
        const float v = static_cast<float>(i);
        // ASSERT stops at the first mismatch instead of reporting thousands.
        ASSERT_EQ(shortNumber(v), shortest(v)) << i;
    }
    for (const float v : {0.5f, -1.25f, 12345.5f, 99999.5f, 3.0e-5f})
        EXPECT_EQ(shortNumber(v), shortest(v)) << v;
}

}  // namespace
