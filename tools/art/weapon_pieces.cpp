// Pieces several weapons share: grips, shafts, blades, saw discs, flames, boots.
#include <cmath>

#include "tools/art/weapon_shape.h"

namespace art::weapon {

// Builds Shape values and paints the parts that weapons have in common. A Shape carries its
// extents and grip point beside a stored callback, and painting happens only when that callback
// receives a Pen. scaled and bootShape wrap one callback in another that changes the Pen's state
// around it and puts it back afterwards. The remaining helpers paint at once, over whatever is
// already there, so callers control the layering by call order.
Shape make(double length, double top, double bottom, double gripX, double gripY,
           std::function<void(Pen&)> draw) {
    Shape s;
    s.length = length;
    s.top = top;
    s.bottom = bottom;
    s.gripX = gripX;
    s.gripY = gripY;
    s.draw = std::move(draw);
    return s;
}

// The original callback is copied into the new one, so the result does not depend on s staying
// alive. k must not be zero, as the outline is divided by it.
Shape scaled(const Shape& s, double k) {
    Shape out = s;
    out.length *= k;
    out.top *= k;
    out.bottom *= k;
    out.gripX *= k;
    out.gripY *= k;
    out.draw = [d = s.draw, k](Pen& p) {
        p.save();
        p.scale(k, k);
        // Dividing by k offsets the enlargement, and 0.85 thins the line a little. With k = 2, a
        // width of 3 becomes 1.275 in scaled units. The inverse step after drawing gives 3 again,
        // provided the callback leaves the outline as it found it.
        p.setOutline(p.outline() / k * 0.85);
        d(p);
        p.setOutline(p.outline() * k / 0.85);
        p.restore();
    };
    return out;
}

Shape gripPiece(const Rgb& c) {
    Shape s;
    s.length = 46;
    s.top = -7;
    s.bottom = 7;
    s.gripX = 23;
    // The colour is captured by value because c may refer to a temporary that is gone when the
    // callback runs.
    s.draw = [c](Pen& p) {
        grip(p, 6, 40, 10, c);
        p.roundRect(0, -6, 8, 12, 3);
        p.fillStroke(kSteelDark);
        p.roundRect(38, -6, 8, 12, 3);
        p.fillStroke(kSteelDark);
    };
    return s;
}

// Leg pieces: centred on x, ankle at y), toe towards +x.
Shape bootShape(std::function<void(Pen&)> extra, double length, double top, double bottom,
                double before) {
    Shape s;
    s.length = length;
    s.top = top;
    s.bottom = bottom;
    // before is zero or negative, so its negation is the ankle's x once the drawing is shifted.
    // With -20, the ankle moves from 0 to 20 and the leftmost point to 0, matching the translate
    // below.
    s.gripX = -before;
    s.gripY = -34;
    s.draw = [extra = std::move(extra), before](Pen& p) {
        p.save();
        p.translate(-before, 0);
        extra(p);
        p.restore();
    };
    return s;
}

void grip(Pen& p, double x0, double x1, double thick, const Rgb& c, bool wraps) {
    p.roundRect(x0, -thick / 2, x1 - x0, thick, thick * 0.4);
    p.fillStroke(c);
    if (!wraps) return;
    // The limits keep the slanted wraps inside the grip. From 6 to 34 they start at 11, 17, 23 and
    // 29, and the last ends at 32. A grip of 8 units or less gets none.
    for (double x = x0 + 5; x < x1 - 3; x += 6)
        p.line(x, -thick / 2 + 1.2, x + 3, thick / 2 - 1.2, c.shade(0.25), 1.4);
}

void shaft(Pen& p, double x0, double x1, double thick, const Rgb& c) {
    p.roundRect(x0, -thick / 2, x1 - x0, thick, thick / 2);
    p.fillStroke(c);
    p.line(x0 + thick / 2, -thick / 4, x1 - thick / 2, -thick / 4, c.shade(0.3), 1.2);
}

void shine(Pen& p, double x0, double y0, double x1, double y1, double width) {
    p.line(x0, y0, x1, y1, kWhite.alpha(0.75), width);
}

std::vector<Point> sampleCurve(double x0, double x1, int steps,
                               const std::function<double(double)>& y) {
    std::vector<Point> pts;
    for (int i = 0; i <= steps; ++i) {
        // Both ends are included, so 20 steps give 21 points. steps must be at least 1, since zero
        // would divide zero by zero.
        const double x = x0 + (x1 - x0) * i / steps;
        pts.push_back({x, y(x)});
    }
    return pts;
}

void spikes(Pen& p, double cx, double cy, double r, double len, int count, const Rgb& c,
            double turn) {
    for (int i = 0; i < count; ++i) {
        const double a = turn + 2 * kPi * i / count;
        const double w = 0.28;
        // Each triangle's base lies at 0.8 of r, inside the circle, so a ball of about radius r
        // painted afterwards hides it.
        p.poly({{cx + r * 0.8 * std::cos(a - w), cy + r * 0.8 * std::sin(a - w)},
                {cx + (r + len) * std::cos(a), cy + (r + len) * std::sin(a)},
                {cx + r * 0.8 * std::cos(a + w), cy + r * 0.8 * std::sin(a + w)}});
        p.fillStroke(c);
    }
}

void sawDisc(Pen& p, double cx, double cy, double r, int teeth, const Rgb& c) {
    std::vector<Point> pts;
    for (int i = 0; i < teeth; ++i) {
        const double a0 = 2 * kPi * i / teeth;
        // The tip comes 70 percent of the way through each tooth, giving a long rise and a steep
        // drop. With 18 teeth the pitch is 20 degrees: 14 up and 6 down.
        const double a1 = 2 * kPi * (i + 0.7) / teeth;
        pts.push_back({cx + r * 0.82 * std::cos(a0), cy + r * 0.82 * std::sin(a0)});
        pts.push_back({cx + r * std::cos(a1), cy + r * std::sin(a1)});
    }
    p.poly(pts);
    p.fillStroke(c);
    p.circle(cx, cy, r * 0.55);
    p.fillStroke(c.shade(-0.12));
    p.circle(cx, cy, r * 0.18);
    p.fillStroke(kBlack);
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3 + 0.4;
        p.circle(cx + r * 0.38 * std::cos(a), cy + r * 0.38 * std::sin(a), r * 0.07);
        p.fill(kSteelDark.shade(-0.3));
    }
}

void flame(Pen& p, double x, double y, double len, double width, double angle) {
    p.save();
    p.translate(x, y);
    p.rotate(angle);
    const Rgb layers[3] = {Rgb::hex(0xe8452c), Rgb::hex(0xf79a2e), Rgb::hex(0xffe066)};
    for (int i = 0; i < 3; ++i) {
        // The layers scale by 1, 0.72 and 0.44 from a shared base at x = 0, so the larger ones
        // must be painted first. Only the outermost is outlined.
        const double k = 1.0 - i * 0.28;
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -width * k / 2);
        cairo_curve_to(cr, len * k * 0.5, -width * k * 0.9, len * k * 0.8, -width * k * 0.3,
                       len * k, 0);
        cairo_curve_to(cr, len * k * 0.8, width * k * 0.3, len * k * 0.5, width * k * 0.9, 0,
                       width * k / 2);
        cairo_close_path(cr);
        if (i == 0)
            p.fillStroke(layers[i]);
        else
            p.fill(layers[i]);
    }
    p.restore();
}

void bolt(Pen& p, double x, double y, double s, const Rgb& c) {
    p.poly({{x - 0.2 * s, y - 0.5 * s},
            {x + 0.25 * s, y - 0.5 * s},
            {x + 0.05 * s, y - 0.08 * s},
            {x + 0.3 * s, y - 0.08 * s},
            {x - 0.2 * s, y + 0.55 * s},
            {x - 0.02 * s, y + 0.08 * s},
            {x - 0.28 * s, y + 0.08 * s}});
    p.fillStroke(c);
}

void straightBlade(Pen& p, double x0, double x1, double half, double tipLen, const Rgb& c) {
    // half is measured from the centre line, so the full width is twice that. tipLen must be
    // shorter than the blade, or the shoulders fall behind x0.
    p.poly({{x0, -half}, {x1 - tipLen, -half}, {x1, 0}, {x1 - tipLen, half}, {x0, half}});
    p.fillStroke(c);
    p.line(x0 + 3, 0, x1 - tipLen, 0, c.shade(-0.22), 1.3);
    shine(p, x0 + 4, -half + 2, x1 - tipLen - 2, -half + 2);
}

void boot(Pen& p, const Rgb& c, double sole) {
    // Shaft from the ankle (top) down to a foot whose toe points to +x.
    p.poly({{-13, -34}, {13, -34}, {13, 2}, {34, 6}, {40, 14}, {40, 20}, {-15, 20}, {-15, -34}});
    p.fillStroke(c);
    // The bottom stays at y = 20 and a larger sole grows upwards.
    p.rect(-15, 20 - sole, 55, sole);
    p.fillStroke(c.shade(-0.5));
    p.line(-13, -28, 13, -28, c.shade(0.3), 2.2);
    shine(p, -9, -24, -9, 8);
}

void chainLinks(Pen& p, double x0, double x1, double y) {
    // Links are 12 wide but 9 apart, so neighbours overlap by 3. The test looks only at a link's
    // start, so the last can pass x1: from 50 to 72 it reaches 78.5.
    for (double x = x0; x < x1; x += 9) {
        p.ellipse(x + 4.5, y, 6, 3.5);
        p.strokeTwice(outlineOf(kSteelDark), 4.5, kSteelDark, 2.2);
    }
}

}  // namespace art::weapon
