/*
 * Rasterises evenly tinted parallelograms, textured or plain, straight into RGBA memory. The
 * caller first asks isParallelogram whether six indices describe a suitable shape;
 * drawParallelogram relies on that answer and does not repeat the checks. Each row is solved for
 * the run of pixels whose centres lie inside, and that run is blended pixel by pixel, with texture
 * coordinates stepped in fixed point.
 */
#include "engine/render/soft_quad.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

uint8_t channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

/// Narrows [lo, hi] to the x where a + b * x lies in [0, 1].
void narrow(float a, float b, float& lo, float& hi) {
    // With b near zero the value is constant along the row: either the range stays as it is or,
    // with hi set below lo, it becomes empty.
    if (std::fabs(b) < 1e-12f) {
        if (a < 0 || a >= 1) hi = lo - 1;
        return;
    }
    float x0 = -a / b, x1 = (1 - a) / b;
    if (x0 > x1) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
}

/// Straight alpha over what is there, as SDL's own blend mode does it.
inline void blend(uint8_t* out, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a >= 255) {
        out[0] = static_cast<uint8_t>(r), out[1] = static_cast<uint8_t>(g);
        out[2] = static_cast<uint8_t>(b), out[3] = 255;
        return;
    }
    // Both terms round down, so their sum cannot pass 255. For example, 200 at a = 128 over 100
    // gives 100 + 49 = 149.
    const uint32_t keep = 255 - a;
    out[0] = static_cast<uint8_t>(r * a / 255 + out[0] * keep / 255);
    out[1] = static_cast<uint8_t>(g * a / 255 + out[1] * keep / 255);
    out[2] = static_cast<uint8_t>(b * a / 255 + out[2] * keep / 255);
    out[3] = static_cast<uint8_t>(a + out[3] * keep / 255);
}

}  // namespace

bool isParallelogram(const Vertex* v, int vertexCount, const int* i) {
    // The indices must run a, b, c, a, c, d, as in 0 1 2 0 2 3, which makes i[5] the fourth
    // corner.
    if (i[3] != i[0] || i[4] != i[2]) return false;
    for (int k : {0, 1, 2, 5})
        if (i[k] < 0 || i[k] >= vertexCount) return false;
    const Vertex &a = v[i[0]], &b = v[i[1]], &c = v[i[2]], &d = v[i[5]];
    // One tint on all four corners is what lets drawParallelogram read only a's colour.
    if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
    // Opposite corners must share their midpoint, in position and in texture.
    const float span = std::max(
        {std::fabs(c.position.x - a.position.x), std::fabs(c.position.y - a.position.y),
         std::fabs(d.position.x - b.position.x), std::fabs(d.position.y - b.position.y), 1.0f});
    // The tolerance grows with the shape: 1000 pixels across allows 0.1 pixel, while anything
    // under one pixel across gets 0.0001.
    const float tol = span * 1e-4f;
    return near(a.position.x + c.position.x, b.position.x + d.position.x, tol) &&
           near(a.position.y + c.position.y, b.position.y + d.position.y, tol) &&
           near(a.uv.x + c.uv.x, b.uv.x + d.uv.x, 1e-4f) &&
           near(a.uv.y + c.uv.y, b.uv.y + d.uv.y, 1e-4f);
}

void drawParallelogram(const SoftTarget& target, const SoftTexture* tex, const Vertex* v,
                       const int* i) {
    const Vertex &a = v[i[0]], &b = v[i[1]], &d = v[i[5]];
    const Vec2 c0 = a.position, e1 = b.position - a.position, e2 = d.position - a.position;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (!(std::fabs(det) > 1e-6f) || !std::isfinite(det)) return;  // no area, or no number
    const uint32_t tr = channel(a.color.r), tg = channel(a.color.g), tb = channel(a.color.b),
                   ta = channel(a.color.a * 255.0f);
    if (ta == 0) return;
    // An opaque white tint leaves texels unchanged, so the loop can skip the multiplications.
    const bool white = tr == 255 && tg == 255 && tb == 255 && ta == 255;

    // Texture coordinates and the position in the parallelogram (s along e1, t along e2),
    // both affine in the pixel's centre.
    const float dsdx = e2.y / det, dtdx = -e1.y / det;
    // These four are the inverse of the matrix with columns e1 and e2. An upright rectangle 10
    // wide and 20 high has det 200, so dsdx is 20 / 200 = 0.1 and dtdy is 10 / 200 = 0.05.
    const float dsdy = -e2.x / det, dtdy = e1.x / det;
    const Vec2 du = b.uv - a.uv, dv = d.uv - a.uv;
    const bool textured =
        tex && tex->w > 0 && tex->h > 0 && tex->w <= kMaxSoftTexture && tex->h <= kMaxSoftTexture;
    const float tw = textured ? static_cast<float>(tex->w) : 1, th = textured ? tex->h : 1.0f;

    float minX = c0.x, maxX = c0.x, minY = c0.y, maxY = c0.y;
    for (Vec2 p : {b.position, d.position, b.position + e2}) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Bounds are clamped as floats, so that a picture far larger than the screen cannot
    // overflow the conversion.
    auto bound = [](float v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
    };
    const int y0 = bound(std::floor(minY), target.clipY0, target.clipY1);
    const int y1 = bound(std::ceil(maxY), target.clipY0, target.clipY1);
    const int bx0 = bound(std::floor(minX), target.clipX0, target.clipX1);
    const int bx1 = bound(std::ceil(maxX), target.clipX0, target.clipX1);
    if (y0 >= y1 || bx0 >= bx1) return;

    for (int y = y0; y < y1; ++y) {
        // s and t at the centre of pixel (0, y).
        const float py = y + 0.5f - c0.y, px = 0.5f - c0.x;
        const float s0 = px * dsdx + py * dsdy, t0 = px * dtdx + py * dtdy;
        float lo = static_cast<float>(bx0), hi = static_cast<float>(bx1 - 1);
        narrow(s0, dsdx, lo, hi);
        narrow(t0, dtdx, lo, hi);
        if (lo > hi) continue;
        // The pixels inside form one run; its ends are settled exactly, centre by centre.
        auto inside = [&](int x) {
            // The upper ends are excluded so that a centre on the edge between two abutting shapes
            // belongs to one of them and is not blended twice.
            const float s = s0 + x * dsdx, t = t0 + x * dtdx;
            return s >= 0 && s < 1 && t >= 0 && t < 1;
        };
        // lo and hi carry rounding error, so the run starts up to a pixel wider at each end and
        // shrinks until both ends pass the test.
        int x0 = std::max(bx0, static_cast<int>(std::ceil(lo)) - 1);
        int x1 = std::min(bx1 - 1, static_cast<int>(std::floor(hi)) + 1);
        while (x0 <= x1 && !inside(x0)) ++x0;
        while (x1 >= x0 && !inside(x1)) --x1;
        if (x0 > x1) continue;
        const float s = s0 + x0 * dsdx, t = t0 + x0 * dtdx;
        uint8_t* out = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + x0 * 4;
        if (!textured) {
            for (int x = x0; x <= x1; ++x, out += 4) blend(out, tr, tg, tb, ta);
            continue;
        }
        // Texel coordinates in 16.16 fixed point step along the row.
        const float u0 = (a.uv.x + s * du.x + t * dv.x) * tw,
                    v0 = (a.uv.y + s * du.y + t * dv.y) * th;
        const float dudx = (dsdx * du.x + dtdx * dv.x) * tw,
                    dvdx = (dsdx * du.y + dtdx * dv.y) * th;
        // One texel is 65536. A picture 64 texels wide across 128 pixels moves half a texel per
        // pixel, so dU is 32768; U starts at 16384, and pixels 0, 1 and 2 read texels 0, 0 and 1.
        int32_t U = static_cast<int32_t>(u0 * 65536.0f), V = static_cast<int32_t>(v0 * 65536.0f);
        const int32_t dU = static_cast<int32_t>(dudx * 65536.0f);
        const int32_t dV = static_cast<int32_t>(dvdx * 65536.0f);
        const int maxX = tex->w - 1, maxY = tex->h - 1;
        const uint8_t* texels = tex->rgba.data();
        for (int x = x0; x <= x1; ++x, U += dU, V += dV, out += 4) {
            // The shift rounds down, and the clamp keeps the index inside the picture when
            // rounding in the steps carries it just past an edge.
            const int tx = std::clamp(U >> 16, 0, maxX), ty = std::clamp(V >> 16, 0, maxY);
            const uint8_t* texel = texels + (static_cast<size_t>(ty) * tex->w + tx) * 4;
            if (texel[3] == 0) continue;
            if (white) {
                blend(out, texel[0], texel[1], texel[2], texel[3]);
            } else {
                // The tint scales each channel and the opacity alike: a texel of 200 under a tint
                // of 128 gives 100.
                blend(out, texel[0] * tr / 255, texel[1] * tg / 255, texel[2] * tb / 255,
                      texel[3] * ta / 255);
            }
        }
    }
}

}  // namespace eng
