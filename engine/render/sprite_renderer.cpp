/*
 * Turns a named picture, or a region of it, into one textured quad. Drawing looks the picture up,
 * cuts the region to the pixels that exist and moves the pivot into that region. The corners then
 * go through the object's transform to the world and through the view to the screen, where a quad
 * wholly outside is dropped.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace eng {

void FieldCodec<PixelRect>::read(PixelRect& v, const Json& j, LoadContext& c) {
    detail::expect(j.is_array() && j.size() == 4, c, "an array [x, y, width, height]");
    for (size_t i = 0; i < 4; ++i) detail::expect(j[i].is_number_integer(), c, "whole pixels");
    v = {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(), j[3].get<int>()};
}

void SpriteRenderer::worldCorners(int width, int height, Vec2 pivot, Vec2 (&out)[4]) const {
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    const float w = width / ppu, h = height / ppu;
    // Pivots count down from the top-left while y points up here, hence the opposite signs. 200 by
    // 100 pixels at 100 per unit with pivot (0.5, 0.25) give left -1, right 1, top 0.25, bottom
    // -0.75.
    const float left = -pivot.x * w, right = (1 - pivot.x) * w;
    const float top = pivot.y * h, bottom = -(1 - pivot.y) * h;
    const Affine& m = transform().localToWorld();
    const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) out[i] = m.apply({local[i].x, local[i].y, 0}).xy();
}

void SpriteRenderer::draw(DrawContext& ctx) {
    if (sprite.empty() || color.a <= 0) return;
    // The kept pointer is renewed when the name or the cache changes; ids are compared because a
    // later cache could reuse an address.
    if (!picture_ || pictureCache_ != ctx.textures.id() || pictureName_ != sprite) {
        picture_ = &ctx.textures.sprite(sprite);
        pictureName_ = sprite;
        pictureCache_ = ctx.textures.id();
    }
    const SpriteInfo& s = *picture_;
    PixelRect r = region;
    if (s.placeholder || r.empty()) r = {0, 0, s.width, s.height};
    r.x = std::clamp(r.x, 0, s.width);
    r.y = std::clamp(r.y, 0, s.height);
    r.w = std::min(r.w, s.width - r.x);
    r.h = std::min(r.h, s.height - r.y);
    // A region starting past the edge has been cut to nothing by now; leaving here also keeps zero
    // out of the divisions below.
    if (r.w <= 0 || r.h <= 0 || s.width <= 0 || s.height <= 0) return;
    // The pivot is the picture's, carried into the region's own frame.
    const Vec2 pivot = region.empty() || s.placeholder ? s.pivot
                                                       : Vec2{(s.pivot.x * s.width - r.x) / r.w,
                                                              (s.pivot.y * s.height - r.y) / r.h};
    Vec2 world[4];
    worldCorners(r.w, r.h, pivot, world);
    Vec2 screen[4];
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        screen[i] = ctx.view.toScreen(world[i]);
        minX = std::min(minX, screen[i].x), maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y), maxY = std::max(maxY, screen[i].y);
    }
    if (maxX < 0 || maxY < 0 || minX > ctx.view.screen.w || minY > ctx.view.screen.h) return;
    float u0 = static_cast<float>(r.x) / s.width, u1 = static_cast<float>(r.x + r.w) / s.width;
    float v0 = static_cast<float>(r.y) / s.height, v1 = static_cast<float>(r.y + r.h) / s.height;
    // Only the texture coordinates swap, so a flip leaves the quad in place instead of mirroring
    // it about the pivot.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    ctx.painter.quad(s.texture, screen, uvs, color);
}

}  // namespace eng
