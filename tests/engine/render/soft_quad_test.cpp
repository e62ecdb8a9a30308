// The software back end draws parallelograms itself: each pixel whose centre lies inside
// takes the texel under it, tinted, blended over what is there.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/soft_quad.h"

namespace {

constexpr int kW = 160, kH = 120;

/// A 4 x 4 texture of four coloured quadrants, the bottom-right one half transparent.
eng::SoftTexture quadrants() {
    eng::SoftTexture t{4, 4, std::vector<uint8_t>(64)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &t.rgba[(y * 4 + x) * 4];
            const int q = (y / 2) * 2 + x / 2;
            const uint8_t colours[4][4] = {
                {250, 40, 40, 255}, {40, 250, 40, 255}, {40, 40, 250, 255}, {250, 250, 40, 128}};
            for (int c = 0; c < 4; ++c) p[c] = colours[q][c];
        }
    return t;
}

/// Corners of a w x h rectangle centred at (cx, cy), turned by `deg`, in the painter's
/// order (top-left, top-right, bottom-right, bottom-left).
std::vector<eng::Vertex> quad(float cx, float cy, float w, float h, float deg, eng::Color c,
                              bool mirrored) {
    const float a = deg * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    const float xs[4] = {-w / 2, w / 2, w / 2, -w / 2}, ys[4] = {-h / 2, -h / 2, h / 2, h / 2};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    std::vector<eng::Vertex> v;
    for (int i = 0; i < 4; ++i)
        v.push_back({{cx + xs[i] * cs - ys[i] * sn, cy + xs[i] * sn + ys[i] * cs},
                     c,
                     {mirrored ? 1 - us[i] : us[i], vs[i]}});
    return v;
}

struct Case {
    const char* what;
    float deg, w, h;
    eng::Color tint;
    bool textured, mirrored;
};

/// The colour pixel (x, y) must have: the quadrant's texel (or the tint alone) under the
/// pixel's centre, tinted and blended over the grey background; nullopt near an edge or a
/// line between quadrants, where rounding may go either way.
std::optional<std::array<int, 3>> expected(const Case& c, int x, int y) {
    const float a = c.deg * 3.14159265f / 180, dx = x + 0.5f - 80, dy = y + 0.5f - 60;
    const float lx = dx * std::cos(a) + dy * std::sin(a), ly = -dx * std::sin(a) + dy * std::cos(a);
    const float m = 1.5f;
    if (std::fabs(lx) < m || std::fabs(ly) < m || std::fabs(std::fabs(lx) - c.w / 2) < m ||
        std::fabs(std::fabs(ly) - c.h / 2) < m)
        return std::nullopt;
    if (std::fabs(lx) > c.w / 2 || std::fabs(ly) > c.h / 2) return std::array{90, 90, 90};
    const float colours[4][4] = {
        {250, 40, 40, 255}, {40, 250, 40, 255}, {40, 40, 250, 255}, {250, 250, 40, 128}};
    const bool right = (lx > 0) != c.mirrored;
    const float* t = c.textured ? colours[(ly > 0 ? 2 : 0) + (right ? 1 : 0)] : nullptr;
    const float tint[3] = {c.tint.r, c.tint.g, c.tint.b};
    const float alpha = (t ? t[3] / 255 : 1) * c.tint.a;
    std::array<int, 3> want{};
    for (int k = 0; k < 3; ++k)
        want[k] = static_cast<int>((t ? t[k] : 255) * tint[k] / 255 * alpha + 90 * (1 - alpha));
    return want;
}

TEST(SoftQuad, PlacesTurnsTintsAndBlendsThePicture) {
    const Case cases[] = {
        {"upright", 0, 80, 60, {255, 255, 255, 1}, true, false},
        {"turned, tinted, half opaque", 30, 90, 50, {200, 255, 120, 0.5f}, true, false},
        {"mirrored and turned past 90", 120, 70, 70, {255, 255, 255, 1}, true, true},
        {"plain colour", -15, 100, 20, {30, 200, 220, 0.75f}, false, false},
    };
    const eng::SoftTexture tex = quadrants();
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const Case& c : cases) {
        const auto v = quad(80, 60, c.w, c.h, c.deg, c.tint, c.mirrored);
        ASSERT_TRUE(eng::isParallelogram(v.data(), 4, indices)) << c.what;
        std::vector<uint8_t> px(kW * kH * 4);
        for (size_t i = 0; i < px.size(); i += 4)
            px[i] = px[i + 1] = px[i + 2] = 90, px[i + 3] = 255;
        eng::drawParallelogram({px.data(), kW * 4, 0, 0, kW, kH}, c.textured ? &tex : nullptr,
                               v.data(), indices);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto want = expected(c, x, y);
                if (!want) continue;
                const uint8_t* got = &px[(y * kW + x) * 4];
                for (int k = 0; k < 3; ++k)
                    if (std::abs(got[k] - (*want)[k]) > 2 && ++wrong <= 3)
                        ADD_FAILURE() << c.what << " at " << x << "," << y << " channel " << k
                                      << ": " << int(got[k]) << " not " << (*want)[k];
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST(SoftQuad, StaysInsideTheClipAndSkipsWhatIsNoParallelogram) {
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Larger than the clip, and so large that its corners are far outside any integer.
    for (float size : {200.0f, 1e15f}) {
        std::vector<uint8_t> px(kW * kH * 4, 0);
        const auto big = quad(80, 60, size, size, 10, {255, 0, 0, 1}, false);
        eng::drawParallelogram({px.data(), kW * 4, 20, 10, 60, 50}, nullptr, big.data(), indices);
        int drawn = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (px[(y * kW + x) * 4] == 255) {
                    ++drawn;
                    EXPECT_TRUE(x >= 20 && x < 60 && y >= 10 && y < 50) << x << "," << y;
                }
        EXPECT_EQ(drawn, 40 * 40) << size;
    }
    const auto v = quad(80, 60, 200, 200, 10, {255, 0, 0, 1}, false);

    auto bent = v;
    bent[2].position.x += 5;  // a trapezium
    EXPECT_FALSE(eng::isParallelogram(bent.data(), 4, indices));
    auto shaded = v;
    shaded[3].color.g = 10;  // corners of different colours
    EXPECT_FALSE(eng::isParallelogram(shaded.data(), 4, indices));
    const int strip[6] = {0, 1, 2, 1, 2, 3};
    EXPECT_FALSE(eng::isParallelogram(v.data(), 4, strip));
    const int outOfRange[6] = {0, 1, 2, 0, 2, 4};
    EXPECT_FALSE(eng::isParallelogram(v.data(), 4, outOfRange));
}

}  // namespace
