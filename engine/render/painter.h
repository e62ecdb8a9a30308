#pragma once
/// Batches textured quads, fans and lines into as few back-end calls as the texture order
/// allows. Everything is in screen pixels; call `flush()` before reading the pixels.
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class Painter {
  public:
    explicit Painter(Renderer& r) : r_(r) {}
    Renderer& renderer() { return r_; }

    /// Corners in order top-left, top-right, bottom-right, bottom-left; uvs likewise.
    void quad(TextureId t, const Vec2 (&corners)[4], const Vec2 (&uvs)[4], Color c);
    /// An axis-aligned rectangle of the whole texture (or plain colour for 0).
    void rect(TextureId t, float x, float y, float w, float h, Color c);
    /// A convex polygon drawn as a fan from its first point.
    void fan(TextureId t, const Vertex* points, int count);
    /// A segment of `width` pixels.
    void line(Vec2 a, Vec2 b, float width, Color c);
    void flush();

  private:
    void use(TextureId t);

    Renderer& r_;
    TextureId texture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
