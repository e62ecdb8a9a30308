#pragma once
/// Drawing helpers over Cairo in the game's one style: flat colours, a darker outline of
/// the same hue, rounded joins. Every picture is drawn through a `Pen`.
#include <cairo.h>

#include <string>
#include <vector>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    static Rgb hex(unsigned value, double alpha = 1.0);
    /// Mixes towards black (amount < 0) or white (amount > 0), amount in [-1, 1].
    Rgb shade(double amount) const;
    Rgb alpha(double a2) const { return {r, g, b, a2}; }
    Rgb mix(const Rgb& o, double t) const;
};

inline const Rgb kInk = Rgb::hex(0x1d1a24);

struct Point {
    double x, y;
};

class Pen {
  public:
    explicit Pen(cairo_t* cr) : cr_(cr) {}
    cairo_t* cr() const { return cr_; }

    /// Outline width used by `fillStroke`; scaled pictures set it once.
    void setOutline(double width) { outline_ = width; }
    double outline() const { return outline_; }

    // Paths (each starts a new path).
    void rect(double x, double y, double w, double h);
    void roundRect(double x, double y, double w, double h, double radius);
    void circle(double cx, double cy, double radius);
    void ellipse(double cx, double cy, double rx, double ry);
    void poly(const std::vector<Point>& points, bool close = true);
    /// An arc of the circle at (cx, cy) from angle `from` to `to` (radians, Cairo's
    /// direction), then straight on through `then`, closed back to the arc's start.
    void arc(double cx, double cy, double radius, double from, double to,
             const std::vector<Point>& then = {});
    void star(double cx, double cy, double outer, double inner, int points, double turn = 0);
    /// A capsule from (x0, y0) to (x1, y1).
    void capsule(double x0, double y0, double x1, double y1, double radius);

    /// Fills the current path with `fill` and strokes it with `line` (the outline colour
    /// defaults to a dark shade of the fill).
    void fillStroke(const Rgb& fill);
    void fillStroke(const Rgb& fill, const Rgb& line);
    void fill(const Rgb& fill);
    void stroke(const Rgb& line, double width);
    /// Strokes the current path twice: a wide `under` line, then a narrower `over` line on
    /// top of it (an outlined or glowing line in one call).
    void strokeTwice(const Rgb& under, double underWidth, const Rgb& over, double overWidth);
    /// Fills with a vertical linear gradient from `top` to `bottom` over [y0, y1].
    void fillGradient(const Rgb& top, const Rgb& bottom, double y0, double y1);
    void fillRadial(const Rgb& inner, const Rgb& outer, double cx, double cy, double radius);

    void line(double x0, double y0, double x1, double y1, const Rgb& colour, double width);
    void text(const std::string& s, double x, double y, double size, const Rgb& colour,
              bool bold = true, bool centred = true);

    void save() { cairo_save(cr_); }
    void restore() { cairo_restore(cr_); }
    void translate(double x, double y) { cairo_translate(cr_, x, y); }
    void rotate(double degrees);
    void scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
    /// Restricts drawing to the current path until `restore`.
    void clipToPath() { cairo_clip(cr_); }

  private:
    cairo_t* cr_;
    double outline_ = 2.5;
};

/// Outline colour for a fill: same hue, much darker.
Rgb outlineOf(const Rgb& fill);

}  // namespace art
