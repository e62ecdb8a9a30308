/*
 * Draws a UI picture as screen-space quads or a triangle fan, in one of three styles. Each draw
 * looks the sprite up, applies a native size still waiting, drops out when nothing would show,
 * then picks a style; sliced falls back to simple when there are no borders to keep. Geometry is
 * worked out in the rectangle's local space, y up, and turned into screen points only as it is
 * handed to the painter.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/render_system.h"

namespace eng {

// The fill amount is bound to the raw member, not to setFillAmount, so loaded data can leave it
// out of range or NaN; fillAmount() clamps on reading for that reason.
void Image::describe(TypeInfo<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillCenter", &Image::fillCenter)
        .field("fillAmount", &Image::fillAmount_);
}

namespace {
// NaN is tested first because std::clamp would hand it back unchanged, every comparison with it
// being false.
float clampFill(float f) {
    return std::isnan(f) ? 0 : std::clamp(f, 0.0f, 1.0f);
}
}  // namespace

float Image::fillAmount() const {
    return clampFill(fillAmount_);
}

void Image::setFillAmount(float f) {
    fillAmount_ = clampFill(f);
}

// The pending flag is raised before the early returns, so with no sprite name or no render system
// yet, the request waits for draw() to meet it.
void Image::setNativeSize() {
    nativeSizePending_ = true;
    if (sprite.empty()) return;
    if (RenderSystem* rs = scene().system<RenderSystem>())
        applyNativeSize(rs->textures().sprite(sprite));
}

void Image::applyNativeSize(const SpriteInfo& s) {
    nativeSizePending_ = false;
    if (RectTransform* r = getComponent<RectTransform>()) {
        r->anchorMax = r->anchorMin;
        r->sizeDelta = {static_cast<float>(s.width), static_cast<float>(s.height)};
    }
}

namespace {

// Corners run top left, top right, bottom right, bottom left; the uvs must keep the same order.
void quadLocal(UIDrawContext& ctx, const Xform2& m, TextureId tex, Vec2 lo, Vec2 hi, Vec2 uvLo,
               Vec2 uvHi, Color c) {
    // Local space is y up; texture rows run down, so the top edge takes the low v.
    const Vec2 corners[4] = {m.apply({lo.x, hi.y}), m.apply({hi.x, hi.y}), m.apply({hi.x, lo.y}),
                             m.apply({lo.x, lo.y})};
    const Vec2 uvs[4] = {{uvLo.x, uvLo.y}, {uvHi.x, uvLo.y}, {uvHi.x, uvHi.y}, {uvLo.x, uvHi.y}};
    ctx.painter.quad(tex, corners, uvs, c);
}

}  // namespace

void Image::draw(UIDrawContext& ctx, const RectTransform& rect) {
    const SpriteInfo* s = sprite.empty() ? nullptr : &ctx.textures.sprite(sprite);
    // Done ahead of the early returns below, so a transparent or zero-sized image still takes its
    // native size.
    if (s && nativeSizePending_) applyNativeSize(*s);
    if (drawnColor().a <= 0) return;
    const Vec2 size = rect.rectSize();
    if (size.x <= 0 || size.y <= 0) return;
    switch (imageType) {
        case Type::Sliced:
            if (s && !s->placeholder && s->border != std::array<int, 4>{0, 0, 0, 0}) {
                drawSliced(ctx, rect, *s);
                return;
            }
            break;
        case Type::Filled:
            drawFilled(ctx, rect, s);
            return;
        case Type::Simple:
            break;
    }
    drawSimple(ctx, rect, s);
}

void Image::drawSimple(UIDrawContext& ctx, const RectTransform& r, const SpriteInfo* s) {
    quadLocal(ctx, r.toScreen(), s ? s->texture : 0, r.rectMin(), r.rectMax(), {0, 0}, {1, 1},
              drawnColor());
}

void Image::drawSliced(UIDrawContext& ctx, const RectTransform& r, const SpriteInfo& s) {
    const Vec2 lo = r.rectMin(), hi = r.rectMax();
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    // Borders are stored left, top, right, bottom.
    float L = static_cast<float>(s.border[0]), T = static_cast<float>(s.border[1]);
    float R = static_cast<float>(s.border[2]), B = static_cast<float>(s.border[3]);
    // A rectangle smaller than its borders shrinks them in proportion.
    if (L + R > w && L + R > 0) {
        // With w = 30, L = 20 and R = 40, k is 0.5 and the borders become 10 and 20, meeting
        // exactly.
        const float k = w / (L + R);
        L *= k, R *= k;
    }
    if (T + B > h && T + B > 0) {
        const float k = h / (T + B);
        T *= k, B *= k;
    }
    const float xs[4] = {lo.x, lo.x + L, hi.x - R, hi.x};
    const float ys[4] = {hi.y, hi.y - T, lo.y + B, lo.y};  // top to bottom
    const float tw = static_cast<float>(s.width), th = static_cast<float>(s.height);
    // Texture cuts use the unshrunk borders, so a shrunk corner shows its whole picture, squeezed
    // rather than cropped. A border of 16 on a 64 pixel sprite cuts at 0.25.
    const float us[4] = {0, s.border[0] / tw, 1 - s.border[2] / tw, 1};
    const float vs[4] = {0, s.border[1] / th, 1 - s.border[3] / th, 1};
    const Color c = drawnColor();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // Skips cells without area, such as a zero border or the middle column once shrunk
            // borders meet.
            if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) continue;
            quadLocal(ctx, r.toScreen(), s.texture, {xs[col], ys[row + 1]}, {xs[col + 1], ys[row]},
                      {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, c);
        }
}

void Image::drawFilled(UIDrawContext& ctx, const RectTransform& r, const SpriteInfo* s) {
    const float f = fillAmount();
    if (f <= 0) return;
    const TextureId tex = s ? s->texture : 0;
    const Vec2 lo = r.rectMin(), hi = r.rectMax();
    const Xform2& m = r.toScreen();
    const Color c = drawnColor();
    if (fillMethod == FillMethod::Horizontal) {
        // The uvs shrink with the quad, so the picture is uncovered rather than squashed: at f =
        // 0.25 a 200 wide rectangle filled from the right shows its last 50 units with u from 0.75
        // to 1.
        const float w = (hi.x - lo.x) * f;
        if (fillOrigin == 1)
            quadLocal(ctx, m, tex, {hi.x - w, lo.y}, hi, {1 - f, 0}, {1, 1}, c);
        else
            quadLocal(ctx, m, tex, lo, {lo.x + w, hi.y}, {0, 0}, {f, 1}, c);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = (hi.y - lo.y) * f;
        if (fillOrigin == 1)
            quadLocal(ctx, m, tex, {lo.x, hi.y - h}, hi, {0, 0}, {1, f}, c);
        else
            quadLocal(ctx, m, tex, lo, {hi.x, lo.y + h}, {0, 1 - f}, {1, 1}, c);
        return;
    }
    if (f >= 1) {
        quadLocal(ctx, m, tex, lo, hi, {0, 0}, {1, 1}, c);
        return;
    }
    // Radial: a fan from the centre through the rectangle's edge, sweeping from the
    // origin side; the corners inside the sweep are added so the edge stays straight.
    const Vec2 centre = (lo + hi) * 0.5f;
    const float hw = (hi.x - lo.x) * 0.5f, hh = (hi.y - lo.y) * 0.5f;
    // Start angles in degrees, counterclockwise from the right, indexed by fillOrigin; an index
    // out of range is clamped to the nearest end.
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = f * 360.0f;
    std::vector<float> offsets{0.0f};
    for (Vec2 corner : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        const float a = std::atan2(corner.y, corner.x) * kRadToDeg;
        // Turns the corner's angle into its distance along the sweep. fmod keeps the sign, hence
        // the added turn: in a square filled clockwise from the bottom, the top right corner gives
        // -(45 + 90) = -135, so 225, while the bottom left gives 45. A quarter fill sweeps 90 and
        // keeps only the latter.
        float off = std::fmod((a - start) * dir, 360.0f);
        if (off < 0) off += 360.0f;
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    offsets.push_back(sweep);
    // The corners were visited in a fixed order, but the fan needs its rim points in sweep order.
    std::sort(offsets.begin(), offsets.end());
    auto toVertex = [&](Vec2 p) {
        const Vec2 uv{(p.x - lo.x) / (hi.x - lo.x), (hi.y - p.y) / (hi.y - lo.y)};
        return Vertex{m.apply(p), c, uv};
    };
    std::vector<Vertex> fan{toVertex(centre)};
    for (float off : offsets) {
        const float a = (start + dir * off) * kDegToRad;
        const Vec2 d{std::cos(a), std::sin(a)};
        // The ray leaves the rectangle at the nearer of its vertical and horizontal sides, so the
        // smaller distance wins; a ray parallel to a side gets a huge distance instead of a
        // division by almost zero.
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        fan.push_back(toVertex(centre + d * std::min(tx, ty)));
    }
    ctx.painter.fan(tex, fan.data(), static_cast<int>(fan.size()));
}

}  // namespace eng
