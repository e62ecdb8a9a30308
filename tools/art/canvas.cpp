/*
 * Wraps a cairo context in shape and paint calls, along with the colour arithmetic they use. A
 * shape method replaces the current path and draws nothing; a fill or stroke then paints that path
 * and clears it, so a second paint needs the shape again. The methods that paint twice keep the
 * path after their first pass. Lines and text do both steps themselves. Colour channels run from 0
 * to 1.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

// Reads red, green and blue from the low 24 bits: 0xf7a35c becomes about 0.97, 0.64, 0.36.
Rgb Rgb::hex(unsigned v, double alpha) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, alpha};
}

// Moves each channel that fraction of the way to white, or to black when negative: 0.6 shaded by
// 0.15 gives 0.66. Keep the amount within -1 to 1, as nothing clamps it; alpha is unchanged.
Rgb Rgb::shade(double amount) const {
    const double target = amount < 0 ? 0.0 : 1.0;
    const double t = std::fabs(amount);
    return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
}

Rgb Rgb::mix(const Rgb& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Rgb outlineOf(const Rgb& fill) {
    // Fills above half alpha get a solid outline. Fainter ones get double their alpha, so 0.3
    // gives 0.6.
    return fill.shade(-0.72).mix(kInk, 0.35).alpha(fill.a > 0.5 ? 1.0 : fill.a * 2);
}

void Pen::rect(double x, double y, double w, double h) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x, y, w, h);
}

void Pen::roundRect(double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap.
    r = std::min({r, w / 2, h / 2});
    cairo_new_path(cr_);
    cairo_new_sub_path(cr_);
    const double pi = std::numbers::pi;
    // Cairo joins successive arcs with straight lines, which become the sides.
    cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr_, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr_);
}

void Pen::circle(double cx, double cy, double radius) {
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
}

void Pen::ellipse(double cx, double cy, double rx, double ry) {
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr_);
    // The path keeps its stretched shape, but undoing the scale before painting keeps a later
    // outline evenly thick. Neither radius may be zero, since cairo rejects such a scale.
    cairo_restore(cr_);
}

// Angles are in radians. The extra points continue from the arc's end, and closing leads back to
// its start.
void Pen::arc(double cx, double cy, double radius, double from, double to,
              const std::vector<Point>& then) {
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, radius, from, to);
    for (const Point& pt : then) cairo_line_to(cr_, pt.x, pt.y);
    cairo_close_path(cr_);
}

void Pen::poly(const std::vector<Point>& points, bool close) {
    cairo_new_path(cr_);
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr_, points[i].x, points[i].y);
        else
            cairo_line_to(cr_, points[i].x, points[i].y);
    }
    if (close) cairo_close_path(cr_);
}

void Pen::star(double cx, double cy, double outer, double inner, int points, double turn) {
    std::vector<Point> p;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Subtracting 90 degrees puts the first tip at the top. With five points each step is 36
        // degrees, alternating outer and inner radius.
        const double a = (turn - 90.0) * std::numbers::pi / 180.0 + i * std::numbers::pi / points;
        p.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    poly(p);
}

void Pen::capsule(double x0, double y0, double x1, double y1, double radius) {
    // Equal end points give angle 0, and the two half circles then form a plain circle.
    const double a = std::atan2(y1 - y0, x1 - x0);
    const double pi = std::numbers::pi;
    cairo_new_path(cr_);
    cairo_arc(cr_, x1, y1, radius, a - pi / 2, a + pi / 2);
    cairo_arc(cr_, x0, y0, radius, a + pi / 2, a + 3 * pi / 2);
    cairo_close_path(cr_);
}

void Pen::fillStroke(const Rgb& fill) {
    fillStroke(fill, outlineOf(fill));
}

void Pen::fillStroke(const Rgb& f, const Rgb& line) {
    cairo_set_source_rgba(cr_, f.r, f.g, f.b, f.a);
    // Preserving the path lets the stroke follow the same shape; half the line's width falls
    // inside it, over the fill.
    cairo_fill_preserve(cr_);
    cairo_set_source_rgba(cr_, line.r, line.g, line.b, line.a);
    cairo_set_line_width(cr_, outline_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Pen::fill(const Rgb& f) {
    cairo_set_source_rgba(cr_, f.r, f.g, f.b, f.a);
    cairo_fill(cr_);
}

void Pen::stroke(const Rgb& line, double width) {
    cairo_set_source_rgba(cr_, line.r, line.g, line.b, line.a);
    cairo_set_line_width(cr_, width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr_);
}

void Pen::strokeTwice(const Rgb& under, double underWidth, const Rgb& over, double overWidth) {
    cairo_set_source_rgba(cr_, under.r, under.g, under.b, under.a);
    cairo_set_line_width(cr_, underWidth);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr_);
    stroke(over, overWidth);
}

void Pen::fillGradient(const Rgb& top, const Rgb& bottom, double y0, double y1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    // Drops only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
}

void Pen::fillRadial(const Rgb& inner, const Rgb& outer, double cx, double cy, double radius) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Pen::line(double x0, double y0, double x1, double y1, const Rgb& c, double width) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    stroke(c, width);
}

void Pen::text(const std::string& s, double x, double y, double size, const Rgb& c, bool bold,
               bool centred) {
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    // Centres the visible ink, not the advance: width 40 and bearing 2 at x = 100 start the text
    // at 78, so the ink spans 80 to 120. y is the baseline either way.
    const double left = centred ? x - ext.width / 2 - ext.x_bearing : x;
    cairo_new_path(cr_);
    cairo_move_to(cr_, left, y);
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    cairo_show_text(cr_, s.c_str());
}

// Turns the coordinate system about its current origin, so later shapes are affected and repeated
// calls add up.
void Pen::rotate(double degrees) {
    cairo_rotate(cr_, degrees * std::numbers::pi / 180.0);
}

}  // namespace art
