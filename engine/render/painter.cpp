/*
 * Collects shapes as indexed triangles and hands them to the renderer in batches that share one
 * texture. Every shape goes through use(), which sends the pending batch when the texture changes,
 * so the drawing order is kept. The last batch stays pending until flush() is called.
 */
#include "engine/render/painter.h"

namespace eng {

void Painter::use(TextureId t) {
    if (t != texture_ && !indices_.empty()) flush();
    texture_ = t;
}

void Painter::quad(TextureId t, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color c) {
    // Tested before use(), so an invisible quad does not split a batch.
    if (c.a <= 0) return;
    use(t);
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], c, uvs[i]});
    // Indices count from the start of the batch: a second quad has base 4 and adds 4, 5, 6 and 4,
    // 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Painter::rect(TextureId t, float x, float y, float w, float h, Color c) {
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad(t, corners, uvs, c);
}

void Painter::fan(TextureId t, const Vertex* points, int count) {
    if (count < 3) return;
    use(t);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), points, points + count);
    for (int i = 1; i + 1 < count; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void Painter::line(Vec2 a, Vec2 b, float width, Color c) {
    const Vec2 d = (b - a).normalized();
    // A segment without length has no direction to widen it across.
    if (d == Vec2{}) return;
    const Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f);
    const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad(0, corners, uvs, c);
}

void Painter::flush() {
    if (!indices_.empty())
        r_.drawTriangles(texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace eng
