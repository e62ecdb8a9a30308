#pragma once
/// Straight drawing of tinted, textured parallelograms (every sprite, picture and line
/// the painter makes) into 32-bit RGBA pixels, for the software back end: SDL's general
/// triangle filler costs several times more per pixel. Each pixel whose centre lies
/// inside takes the nearest texel, tinted, blended over what is there.
#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

/// Texel positions step in 16.16 fixed point, which holds pictures up to this size.
inline constexpr int kMaxSoftTexture = 16384;

struct SoftTexture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // top row first
};

struct SoftTarget {
    uint8_t* pixels;
    int pitch;
    int clipX0, clipY0, clipX1, clipY1;  // drawing stays inside [x0, x1) x [y0, y1)
};

/// True when `indices` (six of them) are the quad a, b, c, a, c, d of four consecutive
/// corners forming a parallelogram with one tint and an affine texture mapping.
bool isParallelogram(const Vertex* vertices, int vertexCount, const int* indices);

/// Draws the parallelogram whose corners are vertices[indices[0, 1, 2, 5]]; `texture`
/// nullptr fills with the tint.
void drawParallelogram(const SoftTarget& target, const SoftTexture* texture, const Vertex* vertices,
                       const int* indices);

}  // namespace eng
