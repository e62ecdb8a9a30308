// Interface pictures: coins, stars, level faces, nine-slice buttons and panels, the
// joysticks, icon glyphs, the prize wheel, power-ups and quest icons.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "tools/art/sprite.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kGold = Rgb::hex(0xf7c531);
const Rgb kSilver = Rgb::hex(0xc8d2dc);
const Rgb kWhite = Rgb::hex(0xffffff);
const Rgb kDark = Rgb::hex(0x2b2a33);

Sprite sprite(std::string name, int w, int h, std::function<void(Pen&)> draw) {
    Sprite s;
    s.name = std::move(name);
    s.width = w;
    s.height = h;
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
    cairo_arc(p.cr(), cx, cy, r * 0.62, kPi * 1.1, kPi * 1.45);
    p.stroke(kWhite.alpha(0.8), r * 0.1);
}

void starShape(Pen& p, double cx, double cy, double r, const Rgb& c) {
    p.setOutline(r * 0.09);
    p.star(cx, cy, r, r * 0.48, 5);
    p.fillStroke(c);
    p.star(cx, cy - r * 0.05, r * 0.62, r * 0.3, 5);
    p.fill(c.shade(0.3));
    p.circle(cx - r * 0.25, cy - r * 0.3, r * 0.1);
    p.fill(kWhite.alpha(0.8));
    p.setOutline(2.5);
}

void padlock(Pen& p, double cx, double cy, double s) {
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), cx, cy - s * 0.1, s * 0.32, kPi, 2 * kPi);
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
    p.stroke(outlineOf(c), s * 0.3);
    p.poly({{cx - s * 0.5, cy}, {cx - s * 0.15, cy + s * 0.35}, {cx + s * 0.5, cy - s * 0.35}},
           false);
    p.stroke(c, s * 0.18);
}

// A rounded bevelled slab, the base of every button and panel. `border` is the corner
// radius plus the outline, so the nine-slice border of the picture is `border` pixels.
void slab(Pen& p, double w, double h, double radius, const Rgb& c, double outline) {
    p.roundRect(outline / 2, outline / 2, w - outline, h - outline, radius);
    p.fill(outlineOf(c));
    p.roundRect(outline, outline, w - 2 * outline, h - 2 * outline - outline, radius - outline / 2);
    p.fillGradient(c.shade(0.25), c.shade(-0.05), outline, h - outline);
    p.roundRect(outline * 2, outline * 1.6, w - 4 * outline, (h - 4 * outline) * 0.4, radius * 0.6);
    p.fill(kWhite.alpha(0.22));
}

Sprite button(const std::string& name, unsigned colour) {
    Sprite s =
        sprite(name, 128, 64, [colour](Pen& p) { slab(p, 128, 64, 22, Rgb::hex(colour), 4); });
    s.border = {26, 26, 26, 26};
    return s;
}

// Icon glyphs: white shapes with a dark outline, to sit on buttons.
using Glyph = std::function<void(Pen&)>;

Sprite glyph(const std::string& name, Glyph g) {
    return sprite(name, 96, 96, [g](Pen& p) {
        p.setOutline(7);
        g(p);
        p.setOutline(2.5);
    });
}

void glyphFill(Pen& p) {
    p.fillStroke(kWhite, kDark);
}

void arrowArc(Pen& p, double cx, double cy, double r, double from, double to) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), cx, cy, r, from, to);
        p.stroke(pass == 0 ? kDark : kWhite, pass == 0 ? 18 : 10);
    }
    const double ex = cx + r * std::cos(to), ey = cy + r * std::sin(to);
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
    p.circle(cx, cy + s * 0.12, s * 0.36 - 3);
    p.clipToPath();
    p.rect(cx - s, cy + s * 0.02, 2 * s, s);
    p.fill(c);
    p.restore();
    p.circle(cx - s * 0.14, cy, s * 0.07);
    p.fill(kWhite.alpha(0.8));
    p.rect(cx - s * 0.18, cy - s * 0.56, s * 0.36, s * 0.1);
    p.fillStroke(Rgb::hex(0x9a6a3a));
}

void shirt(Pen& p, double cx, double cy, double s, const Rgb& c) {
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

Sprite badge(const std::string& name, int size, unsigned colour,
             std::function<void(Pen&, double)> inner) {
    return sprite(name, size, size, [size, colour, inner](Pen& p) {
        const double c = size / 2.0;
        const Rgb back = Rgb::hex(colour);
        p.circle(c, c, c - 4);
        p.fillGradient(back.shade(0.35), back.shade(-0.15), 4, size - 4);
        p.circle(c, c, c - 4);
        p.stroke(outlineOf(back), 4);
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), c, c, c - 12, kPi * 1.1, kPi * 1.5);
        p.stroke(kWhite.alpha(0.35), 5);
        p.setOutline(size / 40.0);
        inner(p, size);
        p.setOutline(2.5);
    });
}

void shieldShape(Pen& p, double cx, double cy, double s, const Rgb& c) {
    cairo_t* cr = p.cr();
    cairo_new_path(cr);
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
            const double bx = x + col * bw + (row % 2 ? bw / 2 : 0);
            const double x0 = std::max(x, bx), x1 = std::min(x + w, bx + bw);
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
    for (double x = -0.1; x <= 0.1001; x += 0.1)
        p.line(cx + s * x, cy + s * 0.22, cx + s * x, cy + s * 0.36, kDark, 2);
}

void trophy(Pen& p, double cx, double cy, double s) {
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

// The prize wheel: eight sectors; the one landing under the top pointer after the wheel
// turns clockwise by A degrees is the sector centred A degrees anticlockwise from the top.
// 360/315/225/135: coins, 270: a costume, 180: a weapon, 90: three power-ups, 45: one.
void wheel(Pen& p, const std::map<int, int>& coins) {
    const double c = 256, r = 240;
    const Rgb colours[8] = {Rgb::hex(0xe94b3c), Rgb::hex(0xf5a623), Rgb::hex(0x4a90e2),
                            Rgb::hex(0x7ed321), Rgb::hex(0x9b59b6), Rgb::hex(0xf8e71c),
                            Rgb::hex(0x1abc9c), Rgb::hex(0xe84393)};
    p.circle(c, c, r + 12);
    p.fillStroke(Rgb::hex(0x6b3a2a));
    for (int k = 0; k < 8; ++k) {
        const double angle = 45.0 * k;  // anticlockwise from the top, on screen
        const double mid = (-90.0 - angle) * kPi / 180;
        cairo_new_path(p.cr());
        cairo_move_to(p.cr(), c, c);
        cairo_arc(p.cr(), c, c, r, mid - kPi / 8, mid + kPi / 8);
        cairo_close_path(p.cr());
        p.fillStroke(colours[k], Rgb::hex(0xffffff));
        const double ix = c + r * 0.62 * std::cos(mid), iy = c + r * 0.62 * std::sin(mid);
        p.save();
        p.translate(ix, iy);
        p.rotate(-angle);
        p.setOutline(3);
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
        const double a = kPi * k / 8 + kPi / 8;
        p.circle(c + (r + 4) * std::cos(a), c + (r + 4) * std::sin(a), 5);
        p.fillStroke(kGold);
    }
    p.circle(c, c, 34);
    p.fillStroke(kGold);
    p.star(c, c, 20, 9, 5);
    p.fill(kGold.shade(0.4));
}

}  // namespace

void addInterface(Registry& out, const CatalogueHints& hints) {
    out.push_back(sprite("ui/white", 4, 4, [](Pen& p) {
        p.rect(0, 0, 4, 4);
        p.fill(kWhite);
    }));
    out.push_back(sprite("ui/placeholder", 64, 64, [](Pen& p) {
        for (int y = 0; y < 64; y += 16)
            for (int x = 0; x < 64; x += 16) {
                p.rect(x, y, 16, 16);
                p.fill(((x + y) / 16) % 2 ? Rgb::hex(0xff00ff) : Rgb::hex(0x202020));
            }
        p.text("?", 32, 44, 36, kWhite);
    }));
    out.push_back(sprite("ui/coin", 64, 64, [](Pen& p) { coin(p, 32, 32, 29); }));
    out.push_back(sprite("ui/star_gold", 96, 96, [](Pen& p) { starShape(p, 48, 50, 44, kGold); }));
    out.push_back(sprite("ui/star_silver", 96, 96,
                         [](Pen& p) { starShape(p, 48, 50, 44, Rgb::hex(0x9aa6b2)); }));

    auto level = [](const char* name, unsigned colour, int kind) {
        return sprite(name, 128, 128, [colour, kind](Pen& p) {
            if (kind == 2) {
                p.circle(64, 64, 64);
                p.fillRadial(Rgb::hex(0xfff2a0, 0.9), Rgb::hex(0xfff2a0, 0), 64, 64, 64);
            }
            slab(p, 128, 128, 28, Rgb::hex(colour), 5);
            if (kind == 0) padlock(p, 64, 56, 60);
            if (kind == 3) check(p, 64, 100, 30, Rgb::hex(0xffffff));
        });
    };
    out.push_back(level("ui/level_locked", 0x8a8f99, 0));
    out.push_back(level("ui/level_open", 0x3f82dc, 1));
    out.push_back(level("ui/level_current", 0xf5a623, 2));
    out.push_back(level("ui/level_done", 0x5aa546, 3));
    out.push_back(sprite("ui/dot_on", 24, 24, [](Pen& p) {
        p.circle(12, 12, 9);
        p.fillStroke(kWhite, kDark);
    }));
    out.push_back(sprite("ui/dot_off", 24, 24, [](Pen& p) {
        p.circle(12, 12, 8);
        p.fillStroke(Rgb::hex(0x8a8f99, 0.7), kDark.alpha(0.7));
    }));

    out.push_back(button("ui/button", 0x3f82dc));
    out.push_back(button("ui/button_green", 0x4caf3c));
    out.push_back(button("ui/button_red", 0xe0483a));
    Sprite panel = sprite("ui/panel", 128, 128, [](Pen& p) {
        p.roundRect(3, 3, 122, 122, 30);
        p.fillStroke(Rgb::hex(0xfdf3dc), Rgb::hex(0x6b4a2a));
        p.roundRect(12, 12, 104, 104, 22);
        p.stroke(Rgb::hex(0xe8d2a8), 3);
    });
    panel.border = {40, 40, 40, 40};
    out.push_back(panel);
    Sprite border = sprite("ui/border", 128, 128, [](Pen& p) {
        p.roundRect(4, 4, 120, 120, 24);
        p.stroke(Rgb::hex(0x6b4a2a), 8);
        p.roundRect(4, 4, 120, 120, 24);
        p.stroke(kGold, 4);
    });
    border.border = {32, 32, 32, 32};
    out.push_back(border);
    Sprite barBack = sprite("ui/bar_back", 64, 24, [](Pen& p) {
        p.roundRect(2, 2, 60, 20, 10);
        p.fillStroke(Rgb::hex(0x2b2a33, 0.85), Rgb::hex(0x141318));
    });
    barBack.border = {12, 11, 12, 11};
    out.push_back(barBack);
    Sprite barFill = sprite("ui/bar_fill", 64, 24, [](Pen& p) {
        p.roundRect(4, 4, 56, 16, 8);
        p.fillGradient(kWhite, Rgb::hex(0xc8c8c8), 4, 20);
        p.roundRect(8, 6, 48, 5, 2.5);
        p.fill(kWhite.alpha(0.7));
    });
    barFill.border = {12, 11, 12, 11};
    out.push_back(barFill);
    out.push_back(sprite("ui/joystick_base", 256, 256, [](Pen& p) {
        p.circle(128, 128, 120);
        p.fillStroke(Rgb::hex(0x2b2a33, 0.35), kWhite.alpha(0.7));
        p.circle(128, 128, 84);
        p.stroke(kWhite.alpha(0.25), 3);
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(128, 128);
            p.rotate(90 * i);
            p.poly({{104, -12}, {116, 0}, {104, 12}});
            p.fill(kWhite.alpha(0.6));
            p.restore();
        }
    }));
    out.push_back(sprite("ui/joystick_knob", 128, 128, [](Pen& p) {
        p.circle(64, 64, 58);
        p.fillGradient(kWhite.alpha(0.95), Rgb::hex(0xb8c0cc, 0.95), 6, 122);
        p.circle(64, 64, 58);
        p.stroke(kDark.alpha(0.6), 4);
        p.circle(64, 64, 36);
        p.stroke(Rgb::hex(0x8a96a3, 0.6), 3);
    }));

    out.push_back(glyph("ui/icon_pause", [](Pen& p) {
        p.roundRect(24, 18, 18, 60, 5);
        glyphFill(p);
        p.roundRect(54, 18, 18, 60, 5);
        glyphFill(p);
    }));
    out.push_back(glyph("ui/icon_home", [](Pen& p) {
        p.poly({{48, 12},
                {86, 46},
                {76, 46},
                {76, 82},
                {58, 82},
                {58, 60},
                {38, 60},
                {38, 82},
                {20, 82},
                {20, 46},
                {10, 46}});
        glyphFill(p);
    }));
    out.push_back(
        glyph("ui/icon_reload", [](Pen& p) { arrowArc(p, 48, 50, 28, kPi * 0.2, kPi * 1.75); }));
    out.push_back(glyph("ui/icon_sound", [](Pen& p) {
        p.poly({{12, 36}, {30, 36}, {52, 16}, {52, 80}, {30, 60}, {12, 60}});
        glyphFill(p);
        for (double r : {18.0, 32.0}) {
            cairo_new_path(p.cr());
            cairo_arc(p.cr(), 52, 48, r, -kPi / 4, kPi / 4);
            p.stroke(kDark, 12);
            cairo_new_path(p.cr());
            cairo_arc(p.cr(), 52, 48, r, -kPi / 4, kPi / 4);
            p.stroke(kWhite, 5);
        }
    }));
    out.push_back(glyph("ui/icon_vibration", [](Pen& p) {
        p.roundRect(32, 12, 32, 72, 7);
        glyphFill(p);
        p.rect(38, 22, 20, 46);
        p.fill(kDark);
        for (int side : {-1, 1}) {
            const double x = 48 + side * 28;
            p.poly({{x, 28}, {x + side * 6, 38}, {x, 48}, {x + side * 6, 58}, {x, 68}}, false);
            p.stroke(kDark, 10);
            p.poly({{x, 28}, {x + side * 6, 38}, {x, 48}, {x + side * 6, 58}, {x, 68}}, false);
            p.stroke(kWhite, 4);
        }
    }));
    out.push_back(glyph("ui/icon_video", [](Pen& p) {
        p.roundRect(8, 26, 56, 44, 8);
        glyphFill(p);
        p.poly({{64, 42}, {88, 28}, {88, 68}, {64, 54}});
        glyphFill(p);
        p.poly({{28, 36}, {46, 48}, {28, 60}});
        p.fill(Rgb::hex(0xe0483a));
    }));
    out.push_back(glyph("ui/icon_close", [](Pen& p) {
        for (int pass = 0; pass < 2; ++pass)
            for (int side : {-1, 1})
                p.line(24, 48 + side * 24, 72, 48 - side * 24, pass ? kWhite : kDark,
                       pass ? 12 : 22);
    }));
    out.push_back(glyph("ui/icon_back", [](Pen& p) {
        p.poly({{12, 48}, {46, 16}, {46, 34}, {84, 34}, {84, 62}, {46, 62}, {46, 80}});
        glyphFill(p);
    }));
    out.push_back(glyph("ui/icon_play", [](Pen& p) {
        p.poly({{28, 14}, {80, 48}, {28, 82}});
        glyphFill(p);
    }));
    out.push_back(glyph("ui/icon_settings", [](Pen& p) {
        std::vector<Point> gear;
        for (int i = 0; i < 32; ++i) {
            const double a = 2 * kPi * i / 32;
            const double r = (i / 2) % 2 ? 30 : 40;
            gear.push_back({48 + r * std::cos(a), 48 + r * std::sin(a)});
        }
        p.poly(gear);
        glyphFill(p);
        p.circle(48, 48, 12);
        p.fillStroke(kDark, kDark);
    }));
    out.push_back(glyph("ui/icon_lock", [](Pen& p) { padlock(p, 48, 44, 70); }));
    out.push_back(glyph("ui/icon_check", [](Pen& p) { check(p, 48, 50, 56, kWhite); }));
    out.push_back(glyph("ui/icon_plus", [](Pen& p) {
        p.poly({{38, 14},
                {58, 14},
                {58, 38},
                {82, 38},
                {82, 58},
                {58, 58},
                {58, 82},
                {38, 82},
                {38, 58},
                {14, 58},
                {14, 38},
                {38, 38}});
        glyphFill(p);
    }));
    out.push_back(glyph("ui/icon_skill", [](Pen& p) {
        p.star(48, 48, 38, 16, 4);
        glyphFill(p);
        p.star(48, 48, 14, 6, 4, 45);
        p.fill(Rgb::hex(0xf7c531));
    }));
    out.push_back(glyph("ui/icon_throw", [](Pen& p) {
        arrowArc(p, 52, 66, 34, kPi * 1.05, kPi * 1.75);
        p.circle(22, 72, 10);
        glyphFill(p);
    }));
    out.push_back(glyph("ui/icon_gift", [](Pen& p) {
        p.roundRect(14, 40, 68, 44, 4);
        p.fillStroke(Rgb::hex(0xe0483a), kDark);
        p.roundRect(10, 28, 76, 16, 4);
        p.fillStroke(Rgb::hex(0xe0483a), kDark);
        p.rect(42, 28, 12, 56);
        p.fillStroke(kGold, kDark);
        p.ellipse(36, 22, 12, 8);
        p.stroke(kDark, 8);
        p.ellipse(60, 22, 12, 8);
        p.stroke(kDark, 8);
    }));

    // Menu and store pieces.
    Sprite select = sprite("ui/select_border", 128, 128, [](Pen& p) {
        p.roundRect(4, 4, 120, 120, 22);
        p.stroke(Rgb::hex(0x2b2a33), 10);
        p.roundRect(4, 4, 120, 120, 22);
        p.stroke(Rgb::hex(0x7ef05a), 5);
    });
    select.border = {30, 30, 30, 30};
    out.push_back(select);
    for (const auto& [name, colour] :
         {std::pair{"ui/tab", 0x8a7a9a}, {"ui/tab_active", 0xf5a623}}) {
        Sprite tab = sprite(name, 128, 64, [c = Rgb::hex(colour)](Pen& p) {
            p.roundRect(3, 3, 122, 80, 20);
            p.fill(outlineOf(c));
            p.roundRect(7, 7, 114, 80, 16);
            p.fillGradient(c.shade(0.3), c, 7, 64);
        });
        tab.border = {24, 24, 24, 8};
        out.push_back(tab);
    }
    out.push_back(sprite("ui/skill_button", 160, 160, [](Pen& p) {
        p.circle(80, 80, 74);
        p.fillGradient(Rgb::hex(0xffffff), Rgb::hex(0xc8d2dc), 6, 154);
        p.circle(80, 80, 74);
        p.stroke(kDark, 6);
        p.circle(80, 80, 62);
        p.stroke(Rgb::hex(0x9aa6b2), 3);
    }));
    Sprite ribbon = sprite("ui/ribbon", 256, 80, [](Pen& p) {
        const Rgb red = Rgb::hex(0xe0483a);
        for (int side : {-1, 1}) {
            const double x = side < 0 ? 0 : 256;
            p.poly({{x, 24},
                    {x - side * 44.0, 24},
                    {x - side * 44.0, 76},
                    {x, 76},
                    {x - side * 16.0, 50}});
            p.fillStroke(red.shade(-0.25));
        }
        p.roundRect(28, 8, 200, 56, 8);
        p.fillStroke(red);
        p.rect(34, 14, 188, 10);
        p.fill(kWhite.alpha(0.25));
    });
    ribbon.border = {48, 8, 48, 16};
    out.push_back(ribbon);
    out.push_back(glyph("ui/icon_shop", [](Pen& p) {
        p.roundRect(18, 34, 60, 50, 8);
        glyphFill(p);
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), 48, 34, 16, kPi, 2 * kPi);
        p.stroke(kDark, 14);
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), 48, 34, 16, kPi, 2 * kPi);
        p.stroke(kWhite, 6);
        coin(p, 48, 58, 13);
    }));
    out.push_back(glyph("ui/icon_quest", [](Pen& p) {
        p.roundRect(22, 14, 52, 70, 6);
        p.fillStroke(Rgb::hex(0xfdf3dc), kDark);
        for (double y : {32.0, 46.0, 60.0}) {
            check(p, 34, y, 10, Rgb::hex(0x4caf3c));
            p.line(44, y, 64, y, kDark, 4);
        }
    }));
    out.push_back(glyph("ui/icon_wheel", [](Pen& p) {
        const Rgb colours[4] = {Rgb::hex(0xe94b3c), Rgb::hex(0xf5a623), Rgb::hex(0x4a90e2),
                                Rgb::hex(0x7ed321)};
        p.circle(48, 52, 38);
        p.fill(kDark);
        for (int k = 0; k < 8; ++k) {
            cairo_new_path(p.cr());
            cairo_move_to(p.cr(), 48, 52);
            cairo_arc(p.cr(), 48, 52, 32, k * kPi / 4, (k + 1) * kPi / 4);
            cairo_close_path(p.cr());
            p.fillStroke(colours[k % 4], kWhite);
        }
        p.poly({{40, 6}, {56, 6}, {48, 22}});
        glyphFill(p);
    }));
    out.push_back(glyph("ui/icon_adventure", [](Pen& p) {
        p.line(30, 14, 30, 86, kDark, 12);
        p.line(30, 14, 30, 86, kWhite, 5);
        p.poly({{32, 16}, {80, 28}, {32, 44}});
        p.fillStroke(Rgb::hex(0xe0483a), kDark);
        p.ellipse(30, 86, 20, 5);
        p.fill(kDark);
    }));
    out.push_back(glyph("ui/icon_survival", [](Pen& p) {
        shieldShape(p, 48, 48, 80, kWhite);
        skull(p, 48, 46, 46);
    }));
    out.push_back(glyph("ui/icon_pvp", [](Pen& p) {
        swordIcon(p, 48, 48, 84);
        p.save();
        p.translate(96, 0);
        p.scale(-1, 1);
        swordIcon(p, 48, 48, 84);
        p.restore();
    }));
    out.push_back(glyph("ui/icon_like", [](Pen& p) {
        p.roundRect(12, 42, 18, 40, 4);
        glyphFill(p);
        p.poly({{34, 44}, {50, 14}, {58, 18}, {54, 40}, {82, 40}, {84, 50}, {76, 82}, {34, 82}});
        glyphFill(p);
    }));
    out.push_back(glyph("ui/icon_rate", [](Pen& p) {
        p.star(48, 52, 40, 18, 5);
        p.fillStroke(Rgb::hex(0xf7c531), kDark);
    }));

    out.push_back(
        sprite("ui/wheel", 512, 512, [coins = hints.wheelCoins](Pen& p) { wheel(p, coins); }));
    Sprite pointer = sprite("ui/wheel_pointer", 64, 96, [](Pen& p) {
        p.setOutline(4);
        p.poly({{32, 92}, {6, 30}, {58, 30}});
        p.fillStroke(Rgb::hex(0xe0483a));
        p.circle(32, 28, 24);
        p.fillStroke(kGold);
        p.circle(32, 28, 9);
        p.fillStroke(Rgb::hex(0xe0483a));
    });
    pointer.pivotY = 28.0 / 96;
    out.push_back(pointer);

    // Power-ups.
    out.push_back(badge("powers/heal", 128, 0x4caf3c, [](Pen& p, double s) {
        p.poly({{s * 0.4, s * 0.2},
                {s * 0.6, s * 0.2},
                {s * 0.6, s * 0.4},
                {s * 0.8, s * 0.4},
                {s * 0.8, s * 0.6},
                {s * 0.6, s * 0.6},
                {s * 0.6, s * 0.8},
                {s * 0.4, s * 0.8},
                {s * 0.4, s * 0.6},
                {s * 0.2, s * 0.6},
                {s * 0.2, s * 0.4},
                {s * 0.4, s * 0.4}});
        p.fillStroke(kWhite, Rgb::hex(0x1f5a1a));
    }));
    out.push_back(badge("powers/protect", 128, 0x3f82dc, [](Pen& p, double s) {
        shieldShape(p, s / 2, s / 2, s * 0.62, Rgb::hex(0xdfe8f2));
        shieldShape(p, s / 2, s / 2 + 2, s * 0.42, Rgb::hex(0x3f82dc).shade(0.2));
        p.star(s / 2, s / 2, s * 0.12, s * 0.05, 5);
        p.fill(kGold);
    }));
    out.push_back(badge("powers/freeze", 128, 0x4fc4ec, [](Pen& p, double s) {
        snowflake(p, s / 2, s / 2, s * 0.32, kWhite, s * 0.05);
    }));
    out.push_back(badge("powers/block", 128, 0xe0483a, [](Pen& p, double s) {
        bricks(p, s * 0.2, s * 0.24, s * 0.6, s * 0.52, Rgb::hex(0xc9704a));
    }));

    // Quest icons.
    out.push_back(badge("quests/kill", 96, 0xe0483a,
                        [](Pen& p, double s) { skull(p, s / 2, s / 2, s * 0.7); }));
    out.push_back(badge("quests/headshot", 96, 0xf5a623, [](Pen& p, double s) {
        const double c = s / 2;
        p.circle(c, c, s * 0.28);
        p.stroke(kDark, 7);
        p.circle(c, c, s * 0.28);
        p.stroke(kWhite, 3.5);
        for (int i = 0; i < 4; ++i) {
            const double a = kPi * i / 2;
            p.line(c + s * 0.14 * std::cos(a), c + s * 0.14 * std::sin(a),
                   c + s * 0.4 * std::cos(a), c + s * 0.4 * std::sin(a), kDark, 7);
            p.line(c + s * 0.14 * std::cos(a), c + s * 0.14 * std::sin(a),
                   c + s * 0.4 * std::cos(a), c + s * 0.4 * std::sin(a), kWhite, 3.5);
        }
        p.circle(c, c, s * 0.06);
        p.fillStroke(Rgb::hex(0xe0483a), kDark);
    }));
    out.push_back(badge("quests/spell", 96, 0x8b55d6, [](Pen& p, double s) {
        p.star(s * 0.5, s * 0.5, s * 0.3, s * 0.12, 4);
        p.fillStroke(Rgb::hex(0xfff2a0));
        p.star(s * 0.72, s * 0.28, s * 0.1, s * 0.04, 4);
        p.fill(kWhite);
        p.star(s * 0.3, s * 0.72, s * 0.08, s * 0.03, 4);
        p.fill(kWhite);
    }));
    out.push_back(badge("quests/pickup", 96, 0x3f82dc, [](Pen& p, double s) {
        swordIcon(p, s * 0.5, s * 0.56, s * 0.62);
        p.poly({{s * 0.72, s * 0.14},
                {s * 0.86, s * 0.32},
                {s * 0.76, s * 0.32},
                {s * 0.76, s * 0.44},
                {s * 0.68, s * 0.44},
                {s * 0.68, s * 0.32},
                {s * 0.58, s * 0.32}});
        p.fillStroke(Rgb::hex(0x7ed321));
    }));
    out.push_back(badge("quests/power", 96, 0x1abc9c, [](Pen& p, double s) {
        bolt(p, s * 0.5, s * 0.5, s * 0.6, Rgb::hex(0xffd83a));
    }));
    out.push_back(badge("quests/win", 96, 0xf7c531,
                        [](Pen& p, double s) { trophy(p, s / 2, s / 2, s * 0.8); }));
    out.push_back(badge("quests/spin", 96, 0xe84393, [](Pen& p, double s) {
        const double c = s / 2;
        const Rgb colours[4] = {Rgb::hex(0xe94b3c), Rgb::hex(0xf5a623), Rgb::hex(0x4a90e2),
                                Rgb::hex(0x7ed321)};
        for (int k = 0; k < 8; ++k) {
            cairo_new_path(p.cr());
            cairo_move_to(p.cr(), c, c + 3);
            cairo_arc(p.cr(), c, c + 3, s * 0.3, k * kPi / 4, (k + 1) * kPi / 4);
            cairo_close_path(p.cr());
            p.fillStroke(colours[k % 4], kWhite);
        }
        p.circle(c, c + 3, s * 0.3);
        p.stroke(kDark, 3);
        p.poly({{c - 6, s * 0.12}, {c + 6, s * 0.12}, {c, s * 0.26}});
        p.fillStroke(kWhite, kDark);
    }));
}

}  // namespace art
