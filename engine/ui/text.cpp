/*
 * Draws a label as one textured quad. The text cache is asked for an image at the size the label
 * has on screen, and the result is scaled back to canvas units, aligned in the rectangle and
 * mapped to the screen.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace eng {

void Text::draw(UIDrawContext& ctx, const RectTransform& rect) {
    const Color c = drawnColor();
    if (text.empty() || c.a <= 0 || fontSize <= 0) return;
    const Xform2& m = rect.toScreen();
    const float k = m.scale();  // pixels per canvas unit here
    if (k <= 0) return;
    // The enum runs row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const auto align = column == 0   ? TextCache::Align::Left
                       : column == 1 ? TextCache::Align::Center
                                     : TextCache::Align::Right;
    const Vec2 lo = rect.rectMin(), hi = rect.rectMax();
    // Font size 32 at 1.5 pixels per unit asks for 48 pixels, so the glyphs are not stretched from
    // another size.
    const int px = static_cast<int>(std::lround(fontSize * k));
    if (px <= 0) return;
    const int wrapWidth = wrap ? static_cast<int>((hi.x - lo.x) * k) : 0;
    const TextImage* img = ctx.text.get(text, px, align, wrapWidth);
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (!img) {
        // A missing font shows as a magenta rectangle instead of vanishing silently; other
        // failures draw nothing.
        if (ctx.text.fontMissing()) {
            const Vec2 corners[4] = {m.apply({lo.x, hi.y}), m.apply({hi.x, hi.y}),
                                     m.apply({hi.x, lo.y}), m.apply({lo.x, lo.y})};
            ctx.painter.quad(0, corners, uvs, Color{255, 0, 255, 1});
        }
        return;
    }
    // Back to local units, because the map to the screen applies the scale again.
    const float tw = img->width / k, th = img->height / k;
    const float x0 = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - tw) * 0.5f : hi.x - tw;
    // y points up, so the lower row puts the top edge one text height above the bottom.
    const float top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + th) * 0.5f : lo.y + th;
    const Vec2 corners[4] = {m.apply({x0, top}), m.apply({x0 + tw, top}),
                             m.apply({x0 + tw, top - th}), m.apply({x0, top - th})};
    ctx.painter.quad(img->texture, corners, uvs, c);
}

}  // namespace eng
