#pragma once
/// The drawing back end: textures made from RGBA pixels and textured, tinted triangles in
/// screen pixels (origin top-left, y down). Back ends: SDL (a window, or a software
/// surface for headless screenshots) and null (draws nothing, counts the calls).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/math.h"

struct SDL_Window;

namespace eng {

struct Size {
    int w = 0, h = 0;
    constexpr bool operator==(const Size&) const = default;
};

/// One corner of a triangle: screen position, tint (0–255 channels, opacity 0–1) and
/// texture coordinates in [0, 1].
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// 0 is "no texture": the triangles are filled with their vertex colours.
using TextureId = uint32_t;

struct RenderStats {
    uint64_t drawCalls = 0;
    uint64_t triangles = 0;
    uint64_t frames = 0;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    /// The drawable size in pixels (the window's size follows resizes).
    virtual Size outputSize() const = 0;
    /// A texture from `w` x `h` pixels in RGBA byte order, top row first; 0 on failure.
    /// A back end that keeps no pixels takes null for `rgba`.
    virtual TextureId createTexture(int w, int h, const uint8_t* rgba) = 0;
    /// False for a back end that draws nothing: pictures need only their sizes then.
    virtual bool keepsPixels() const { return true; }
    virtual void destroyTexture(TextureId id) = 0;

    virtual void clear(Color c) = 0;
    /// Draws `indexCount / 3` triangles; indices refer into `vertices`.
    virtual void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    /// Restricts drawing to a rectangle of pixels; a zero size lifts the restriction.
    virtual void setClip(int x, int y, int w, int h) = 0;
    /// Ends the frame (shows it in a window).
    virtual void present() = 0;
    /// The pixels drawn since the last clear, RGBA, top row first; false when the back
    /// end keeps no pixels.
    virtual bool readPixels(std::vector<uint8_t>& rgba) = 0;

    const RenderStats& stats() const { return stats_; }

  protected:
    RenderStats stats_;
};

/// Draws nothing; textures only remember their sizes. Headless runs without screenshots.
std::unique_ptr<Renderer> makeNullRenderer(Size size = {1280, 720});
/// SDL's software renderer on an off-screen surface of `size` pixels; no display needed.
std::unique_ptr<Renderer> makeSoftwareRenderer(Size size = {1280, 720});
/// A renderer for a window: hardware accelerated when available, software otherwise.
/// nullptr (with an error line) when neither can be made.
std::unique_ptr<Renderer> makeWindowRenderer(SDL_Window* window);

}  // namespace eng
