/*
 * Draws the segment as one painter line, with both ends converted to screen pixels and a thickness
 * of at least one pixel.
 */
#include "engine/render/line_renderer.h"

namespace eng {

void LineRenderer::draw(DrawContext& ctx) {
    Vec2 a = start.xy(), b = end.xy();
    if (!useWorldSpace) {
        a = transform().transformPoint(start).xy();
        b = transform().transformPoint(end).xy();
    }
    const float px = width * ctx.view.pixelsPerUnit();
    ctx.painter.line(ctx.view.toScreen(a), ctx.view.toScreen(b), px < 1 ? 1 : px, color);
}

}  // namespace eng
