// Pieces the interface pictures share.
#include <algorithm>
#include <cmath>

#include "tools/art/ui_pieces.h"

namespace art::ui {

// Turns drawing code into named pictures and supplies the shapes they are built from. The builders
// sprite, button, glyph and badge only store a closure, and painting happens when that closure is
// given a Pen. The shape functions paint back to front around a given centre and scale with a
// size, and wheel combines several of them under a moved and turned origin. They share the Pen's
// state: code that changes the outline width sets it to 2.5 afterwards, and transforms or clips
// are wrapped in save and restore.
Sprite sprite(std::string name, int w, int h, std::function<void(Pen&)> draw) {
    Sprite s;
    s.name = std::move(name);
    s.width = w;
    s.height = h;
    // Pivot and border keep their defaults, centred and not sliced. A caller that needs others
    // sets them on the returned value, as button does with its border.
    s.draw = std::move(draw);
    return s;
}

void coin(Pen& p, double cx, double cy, double r) {
    p.circle(cx, cy, r);
    p.fillStroke(kGold.shade(-0.12));
    p.circle(cx, cy, r * 0.78);
    p.fillStroke(kGold, kGold.shade(-0.35));
    p.star(cx, cy, r * 0.45, r * 0.2, 5);
    p.fill(kGold.shade(-0.2));
    cairo_new_path(p.cr());
    // Cairo's angles grow clockwise on screen from the right, so 198 to 261 degrees is a glint at
    // the upper left.
    cairo_arc(p.cr(), cx, cy, r * 0.62, kPi * 1.1, kPi * 1.45);
    p.stroke(kWhite.alpha(0.8), r * 0.1);
}

void starShape(Pen& p, double cx, double cy, double r, const Rgb& c) {
    // The outline follows the star's size: r = 50 gives 4.5 pixels.
    p.setOutline(r * 0.09);
    p.star(cx, cy, r, r * 0.48, 5);
    p.fillStroke(c);
    p.star(cx, cy - r * 0.05, r * 0.62, r * 0.3, 5);
    p.fill(c.shade(0.3));
    p.circle(cx - r * 0.25, cy - r * 0.3, r * 0.1);
    p.fill(kWhite.alpha(0.8));
    // The width is not put back to what the caller had, so a caller using anything but 2.5 must
    // set it again.
    p.setOutline(2.5);
}

void padlock(Pen& p, double cx, double cy, double s) {
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), cx, cy - s * 0.1, s * 0.32, kPi, 2 * kPi);
    // The shackle is stroked wide in the outline colour and then narrower in silver, which leaves
    // a rim of 0.035 s on both sides. Its ends meet the top edge of the body drawn next.
    p.stroke(outlineOf(kSilver), s * 0.16);
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), cx, cy - s * 0.1, s * 0.32, kPi, 2 * kPi);
    p.stroke(kSilver, s * 0.09);
    p.roundRect(cx - s * 0.45, cy - s * 0.1, s * 0.9, s * 0.7, s * 0.1);
    p.fillStroke(kGold.shade(-0.1));
    p.circle(cx, cy + s * 0.17, s * 0.09);
    p.fill(kDark);
    p.rect(cx - s * 0.035, cy + s * 0.2, s * 0.07, s * 0.2);
    p.fill(kDark);
}

void check(Pen& p, double cx, double cy, double s, const Rgb& c) {
    p.poly({{cx - s * 0.5, cy}, {cx - s * 0.15, cy + s * 0.35}, {cx + s * 0.5, cy - s * 0.35}},
           false);
    // The same line is stroked twice, 0.3 s and then 0.18 s wide, so 0.06 s of the darker colour
    // shows on either side.
    p.stroke(outlineOf(c), s * 0.3);
    p.poly({{cx - s * 0.5, cy}, {cx - s * 0.15, cy + s * 0.35}, {cx + s * 0.5, cy - s * 0.35}},
           false);
    p.stroke(c, s * 0.18);
}

void slab(Pen& p, double w, double h, double radius, const Rgb& c, double outline) {
    p.roundRect(outline / 2, outline / 2, w - outline, h - outline, radius);
    p.fill(outlineOf(c));
    // The face is one outline shorter than an even inset, which leaves a thicker dark lip at the
    // bottom. For a height of 64 and an outline of 4, the dark shape spans y = 2 to 62 and the
    // face y = 4 to 56. The radius should exceed half the outline, or the face's corner radius
    // falls to zero or below.
    p.roundRect(outline, outline, w - 2 * outline, h - 2 * outline - outline, radius - outline / 2);
    p.fillGradient(c.shade(0.25), c.shade(-0.05), outline, h - outline);
    p.roundRect(outline * 2, outline * 1.6, w - 4 * outline, (h - 4 * outline) * 0.4, radius * 0.6);
    p.fill(kWhite.alpha(0.22));
}

Sprite button(const std::string& name, unsigned colour) {
    Sprite s =
        sprite(name, 128, 64, [colour](Pen& p) { slab(p, 128, 64, 22, Rgb::hex(colour), 4); });
    // Corner radius 22 plus outline 4, as passed to slab above. Keep them in step, or stretching
    // would distort the rounded corners.
    s.border = {26, 26, 26, 26};
    return s;
}

Sprite glyph(const std::string& name, Glyph g) {
    return sprite(name, 96, 96, [g](Pen& p) {
        // Glyphs inherit this heavier outline through fillStroke, so a glyph function need not set
        // a width itself.
        p.setOutline(7);
        g(p);
        p.setOutline(2.5);
    });
}

void glyphFill(Pen& p) {
    p.fillStroke(kWhite, kDark);
}

// Draws an arc with an arrowhead at its end. Angles are in radians and run clockwise on screen;
// line widths and head size are fixed in pixels and do not follow r.
void arrowArc(Pen& p, double cx, double cy, double r, double from, double to) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), cx, cy, r, from, to);
        // The white pass is 8 pixels narrower, leaving a 4 pixel dark edge on both sides.
        p.stroke(pass == 0 ? kDark : kWhite, pass == 0 ? 18 : 10);
    }
    const double ex = cx + r * std::cos(to), ey = cy + r * std::sin(to);
    // The derivative of the circle at the end angle, so the head points the way the arc was
    // travelling. With to = 0 the arc ends at the far right and the head points straight down.
    const double tx = -std::sin(to), ty = std::cos(to);  // tangent direction
    const double nx = std::cos(to), ny = std::sin(to);
    p.poly(
        {{ex + nx * 14, ey + ny * 14}, {ex + tx * 16, ey + ty * 16}, {ex - nx * 14, ey - ny * 14}});
    glyphFill(p);
}

void potion(Pen& p, double cx, double cy, double s, const Rgb& c) {
    p.roundRect(cx - s * 0.14, cy - s * 0.5, s * 0.28, s * 0.25, s * 0.05);
    p.fillStroke(Rgb::hex(0xd8e6ee));
    p.circle(cx, cy + s * 0.12, s * 0.36);
    p.fillStroke(Rgb::hex(0xd8e6ee));
    p.save();
    // The clip is 3 pixels inside the glass, which keeps the liquid off the outline. It needs s
    // above about 8.4 for a positive radius; s = 40 gives 11.4.
    p.circle(cx, cy + s * 0.12, s * 0.36 - 3);
    p.clipToPath();
    // An oversized rectangle: the clip cuts it to the flask's round bottom, and its top edge
    // remains as the flat liquid surface.
    p.rect(cx - s, cy + s * 0.02, 2 * s, s);
    p.fill(c);
    // Lifts the clip, without which the highlight and the stopper would be cut off as well.
    p.restore();
    p.circle(cx - s * 0.14, cy, s * 0.07);
    p.fill(kWhite.alpha(0.8));
    p.rect(cx - s * 0.18, cy - s * 0.56, s * 0.36, s * 0.1);
    p.fillStroke(Rgb::hex(0x9a6a3a));
}

void shirt(Pen& p, double cx, double cy, double s, const Rgb& c) {
    // Runs from the left collar down the left side and up the mirrored right side; the last point
    // is the dip of the neckline. Changes on one side need the same change on the other.
    p.poly({{cx - s * 0.2, cy - s * 0.45},
            {cx - s * 0.5, cy - s * 0.3},
            {cx - s * 0.6, cy},
            {cx - s * 0.35, cy + s * 0.05},
            {cx - s * 0.35, cy + s * 0.5},
            {cx + s * 0.35, cy + s * 0.5},
            {cx + s * 0.35, cy + s * 0.05},
            {cx + s * 0.6, cy},
            {cx + s * 0.5, cy - s * 0.3},
            {cx + s * 0.2, cy - s * 0.45},
            {cx, cy - s * 0.3}});
    p.fillStroke(c);
}

void swordIcon(Pen& p, double cx, double cy, double s) {
    p.save();
    // The sword is laid out along the x axis around the origin, from -0.5 s at the grip to 0.62 s
    // at the tip. Moving first and turning second makes it swing about (cx, cy).
    p.translate(cx, cy);
    p.rotate(-45);
    p.poly({{-s * 0.15, -s * 0.07},
            {s * 0.5, -s * 0.07},
            {s * 0.62, 0},
            {s * 0.5, s * 0.07},
            {-s * 0.15, s * 0.07}});
    p.fillStroke(Rgb::hex(0xdfe6ee));
    p.roundRect(-s * 0.2, -s * 0.2, s * 0.07, s * 0.4, 2);
    p.fillStroke(kGold);
    p.roundRect(-s * 0.5, -s * 0.05, s * 0.32, s * 0.1, 2);
    p.fillStroke(Rgb::hex(0x6b4226));
    p.restore();
}

// Wraps inner in a picture with a shaded disc behind it. inner draws in whole-picture coordinates,
// not relative to the centre, and is not clipped to the disc.
Sprite badge(const std::string& name, int size, unsigned colour,
             std::function<void(Pen&, double)> inner) {
    return sprite(name, size, size, [size, colour, inner](Pen& p) {
        const double c = size / 2.0;
        const Rgb back = Rgb::hex(colour);
        // With the 4 pixel stroke centred on this radius, the disc ends 2 pixels short of the
        // picture's edge.
        p.circle(c, c, c - 4);
        p.fillGradient(back.shade(0.35), back.shade(-0.15), 4, size - 4);
        p.circle(c, c, c - 4);
        p.stroke(outlineOf(back), 4);
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), c, c, c - 12, kPi * 1.1, kPi * 1.5);
        p.stroke(kWhite.alpha(0.35), 5);
        // Scales with the badge: 3.2 pixels at size 128, 2.4 at 96.
        p.setOutline(size / 40.0);
        inner(p, size);
        p.setOutline(2.5);
    });
}

void shieldShape(Pen& p, double cx, double cy, double s, const Rgb& c) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    // Traced clockwise from the top centre to the lower tip and back up, the second two curves
    // mirroring the first two. The shape is 0.9 s wide and 1.02 s high.
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.38, cx + s * 0.4, cy - s * 0.4, cx + s * 0.45,
                   cy - s * 0.38);
    cairo_curve_to(cr, cx + s * 0.45, cy + s * 0.1, cx + s * 0.3, cy + s * 0.35, cx, cy + s * 0.52);
    cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.35, cx - s * 0.45, cy + s * 0.1, cx - s * 0.45,
                   cy - s * 0.38);
    cairo_curve_to(cr, cx - s * 0.4, cy - s * 0.4, cx - s * 0.2, cy - s * 0.38, cx, cy - s * 0.5);
    cairo_close_path(cr);
    p.fillStroke(c);
}

void snowflake(Pen& p, double cx, double cy, double r, const Rgb& c, double width) {
    for (int i = 0; i < 6; ++i) {
        const double a = kPi * i / 3;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        for (int pass = 0; pass < 2; ++pass) {
            const Rgb col = pass == 0 ? outlineOf(c) : c;
            const double w = pass == 0 ? width + 4 : width;
            p.line(cx, cy, x, y, col, w);
            // Twigs leave the arm at 55% and 80% of its length, about 40 degrees to either side.
            // The outer pair reaches 0.8 + 0.25 cos 0.7, or 0.99 of r, so it does not pass the
            // arm's tip.
            for (double t : {0.55, 0.8}) {
                const double bx = cx + r * t * std::cos(a), by = cy + r * t * std::sin(a);
                for (int side : {-1, 1}) {
                    const double b = a + side * 0.7;
                    p.line(bx, by, bx + r * 0.25 * std::cos(b), by + r * 0.25 * std::sin(b), col,
                           w);
                }
            }
        }
    }
}

void bricks(Pen& p, double x, double y, double w, double h, const Rgb& c) {
    const double bw = w / 3, bh = h / 4;
    for (int row = 0; row < 4; ++row)
        for (int col = -1; col < 3; ++col) {
            // Odd rows shift right by half a brick, and column -1 fills the gap this opens on the
            // left.
            const double bx = x + col * bw + (row % 2 ? bw / 2 : 0);
            const double x0 = std::max(x, bx), x1 = std::min(x + w, bx + bw);
            // Pieces are cut to the wall's sides. In even rows column -1 has no width left and is
            // dropped here, which also keeps the width below from going negative. With bricks 25.6
            // wide, an odd row becomes 12.8, 25.6, 25.6, 12.8.
            if (x1 - x0 < 2) continue;
            p.roundRect(x0 + 1, y + row * bh + 1, x1 - x0 - 2, bh - 2, 2);
            p.fillStroke(c.shade(row % 2 ? -0.05 : 0.05));
        }
}

void skull(Pen& p, double cx, double cy, double s) {
    p.circle(cx, cy - s * 0.08, s * 0.38);
    p.fillStroke(Rgb::hex(0xf4f0e4));
    p.roundRect(cx - s * 0.2, cy + s * 0.15, s * 0.4, s * 0.25, s * 0.06);
    p.fillStroke(Rgb::hex(0xf4f0e4));
    for (int side : {-1, 1}) {
        p.ellipse(cx + side * s * 0.15, cy - s * 0.05, s * 0.1, s * 0.12);
        p.fill(kDark);
    }
    p.poly({{cx, cy + s * 0.08}, {cx - s * 0.05, cy + s * 0.16}, {cx + s * 0.05, cy + s * 0.16}});
    p.fill(kDark);
    // The bound is slightly above 0.1 so that rounding in the repeated addition cannot lose the
    // third tooth line.
    for (double x = -0.1; x <= 0.1001; x += 0.1)
        p.line(cx + s * x, cy + s * 0.22, cx + s * x, cy + s * 0.36, kDark, 2);
}

void trophy(Pen& p, double cx, double cy, double s) {
    // Handles are full rings drawn before the cup, which then covers their inner parts.
    for (int side : {-1, 1}) {
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), cx + side * s * 0.3, cy - s * 0.2, s * 0.13, 0, 2 * kPi);
        p.stroke(outlineOf(kGold), s * 0.09);
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), cx + side * s * 0.3, cy - s * 0.2, s * 0.13, 0, 2 * kPi);
        p.stroke(kGold, s * 0.05);
    }
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.32, cy, cx + s * 0.15, cy + s * 0.1, cx, cy + s * 0.12);
    cairo_curve_to(cr, cx - s * 0.15, cy + s * 0.1, cx - s * 0.32, cy, cx - s * 0.32, cy - s * 0.4);
    cairo_close_path(cr);
    p.fillStroke(kGold);
    p.rect(cx - s * 0.06, cy + s * 0.1, s * 0.12, s * 0.16);
    p.fillStroke(kGold.shade(-0.1));
    p.roundRect(cx - s * 0.24, cy + s * 0.26, s * 0.48, s * 0.14, 3);
    p.fillStroke(Rgb::hex(0x8a5a3a));
    p.star(cx, cy - s * 0.18, s * 0.12, s * 0.05, 5);
    p.fill(kWhite.alpha(0.85));
}

void bolt(Pen& p, double x, double y, double s, const Rgb& c) {
    p.poly({{x - 0.1 * s, y - 0.5 * s},
            {x + 0.3 * s, y - 0.5 * s},
            {x + 0.08 * s, y - 0.08 * s},
            {x + 0.3 * s, y - 0.08 * s},
            {x - 0.22 * s, y + 0.55 * s},
            {x - 0.04 * s, y + 0.06 * s},
            {x - 0.28 * s, y + 0.06 * s}});
    p.fillStroke(c);
}

// Works in fixed pixels for a 512 by 512 picture. coins maps a sector's angle to its prize amount.
void wheel(Pen& p, const std::map<int, int>& coins) {
    const double c = 256, r = 240;
    const Rgb colours[8] = {Rgb::hex(0xe94b3c), Rgb::hex(0xf5a623), Rgb::hex(0x4a90e2),
                            Rgb::hex(0x7ed321), Rgb::hex(0x9b59b6), Rgb::hex(0xf8e71c),
                            Rgb::hex(0x1abc9c), Rgb::hex(0xe84393)};
    p.circle(c, c, r + 12);
    p.fillStroke(Rgb::hex(0x6b3a2a));
    for (int k = 0; k < 8; ++k) {
        const double angle = 45.0 * k;  // anticlockwise from the top, on screen
        // Cairo measures clockwise from the right, so the top is -90 and going anticlockwise
        // subtracts. For k = 2 the angle is 90 and mid is -180 degrees, the left side.
        const double mid = (-90.0 - angle) * kPi / 180;
        cairo_new_path(p.cr());
        cairo_move_to(p.cr(), c, c);
        cairo_arc(p.cr(), c, c, r, mid - kPi / 8, mid + kPi / 8);
        cairo_close_path(p.cr());
        p.fillStroke(colours[k], Rgb::hex(0xffffff));
        const double ix = c + r * 0.62 * std::cos(mid), iy = c + r * 0.62 * std::sin(mid);
        p.save();
        p.translate(ix, iy);
        // Turns the prize with its sector, so its top faces the rim and it stands upright once the
        // sector reaches the pointer.
        p.rotate(-angle);
        p.setOutline(3);
        // The top sector is looked up as 360, not 0, which is how the coin map is keyed.
        const int sector = k == 0 ? 360 : static_cast<int>(angle);
        switch (sector) {
            case 270:
                shirt(p, 0, 0, 70, Rgb::hex(0x4a90e2).shade(0.4));
                break;
            case 180:
                swordIcon(p, 0, 0, 90);
                break;
            case 90:
                potion(p, -22, 8, 40, Rgb::hex(0xe94b3c));
                potion(p, 22, 8, 40, Rgb::hex(0x4a90e2));
                potion(p, 0, -18, 40, Rgb::hex(0x7ed321));
                break;
            case 45:
                potion(p, 0, 0, 64, Rgb::hex(0xe94b3c));
                break;
            default: {
                // A taller stack for a bigger prize.
                const auto amount = coins.find(sector);
                int stack = 1;
                if (amount != coins.end()) {
                    // One coin plus one for each smaller prize in the map, at most four; equal
                    // prizes get equal stacks. Among 50, 100 and 200, the 200 gets three. A sector
                    // missing from the map shows a single coin and no label.
                    for (const auto& [angle, value] : coins) stack += value < amount->second;
                    stack = std::min(stack, 4);
                }
                for (int i = 0; i < stack; ++i)
                    coin(p, (i - (stack - 1) / 2.0) * 16, -4 - i * 5, 22);
                if (amount != coins.end()) {
                    const std::string label = std::to_string(amount->second);
                    p.text(label, 0, 40, 26, Rgb::hex(0x2b2a33, 0.55));
                    p.text(label, -1.5, 38, 26, kWhite);
                }
                break;
            }
        }
        p.setOutline(2.5);
        p.restore();
    }
    for (int k = 0; k < 16; ++k) {
        // Studs sit 22.5 degrees apart, so they alternate between sector borders and sector
        // middles.
        const double a = kPi * k / 8 + kPi / 8;
        p.circle(c + (r + 4) * std::cos(a), c + (r + 4) * std::sin(a), 5);
        p.fillStroke(kGold);
    }
    // Drawn after the sectors to cover the point where their tips meet.
    p.circle(c, c, 34);
    p.fillStroke(kGold);
    p.star(c, c, 20, 9, 5);
    p.fill(kGold.shade(0.4));
}

}  // namespace art::ui
