// Skill effects and level hazards. Projectiles point along +x (the way they fly) and are
// centred on their picture; beams are short horizontal strips meant to be stretched along
// their length; hazards sit on their base (or hang from their pivot).
#include <cmath>
#include <numbers>

#include "tools/art/sprite.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kWhite = Rgb::hex(0xffffff);
const Rgb kDark = Rgb::hex(0x2b2a33);
const Rgb kSteel = Rgb::hex(0xd8e0e8);
const Rgb kSteelDark = Rgb::hex(0x97a3b0);
const Rgb kYellow = Rgb::hex(0xffe066);
const Rgb kOrange = Rgb::hex(0xf79a2e);
const Rgb kRed = Rgb::hex(0xe8452c);

// Builds one picture record; the drawing is stored, not run. px and py are fractions of the width
// and height counted from the top left, so the default is the centre, and 0.5, 1.0 is the middle
// of the bottom edge.
Sprite sprite(std::string name, int w, int h, std::function<void(Pen&)> draw, double px = 0.5,
              double py = 0.5) {
    Sprite s;
    s.name = std::move(name);
    s.width = w;
    s.height = h;
    s.draw = std::move(draw);
    s.pivotX = px;
    s.pivotY = py;
    return s;
}

// Draws a flame as three copies of one outline, each smaller and painted over the last. cx is the
// middle and y grows downwards, so the tip lies at base - height: for effects/fire that is 102 -
// 98 = 4, just below the picture's top. The two sides bend through different control points, so
// the flame is not symmetrical.
void flameShape(Pen& p, double cx, double base, double height, double width) {
    const Rgb layers[3] = {kRed, kOrange, kYellow};
    for (int i = 0; i < 3; ++i) {
        // Gives 1.0, 0.73 and 0.46. The copies are measured from the same base, so shrinking
        // lowers the tips: a flame 98 high has them about 98, 72 and 45 above it.
        const double k = 1.0 - i * 0.27;
        const double h = height * k, w = width * k;
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, cx, base - h);
        cairo_curve_to(cr, cx + w * 0.15, base - h * 0.7, cx + w * 0.6, base - h * 0.55,
                       cx + w * 0.5, base - h * 0.2);
        // A cubic curve with both middle control points at one height goes only three quarters of
        // the way to them, so the foot ends 0.05 h above base, not on it: 4.9 above for h = 98.
        cairo_curve_to(cr, cx + w * 0.45, base, cx - w * 0.45, base, cx - w * 0.5, base - h * 0.2);
        cairo_curve_to(cr, cx - w * 0.6, base - h * 0.5, cx - w * 0.05, base - h * 0.6, cx,
                       base - h);
        cairo_close_path(cr);
        if (i == 0)
            p.fillStroke(layers[i], kRed.shade(-0.45));
        else
            p.fill(layers[i]);
    }
}

// Draws a blade from the outside in, each smaller disc covering the middle of the one before.
// Sizes scale with r, but the outline adds to it, so callers leave a margin: radius 34 in the 72
// wide effects/saw leaves 2 on each side.
void sawDisc(Pen& p, double cx, double cy, double r, int teeth, const Rgb& c) {
    std::vector<Point> pts;
    for (int i = 0; i < teeth; ++i) {
        // 2 * kPi stands first so that the product is a double before the division; i / teeth by
        // itself would be an integer division and give 0 for each tooth.
        const double a0 = 2 * kPi * i / teeth;
        // The tip sits at 0.7 of the step, which gives the tooth a long slope and a short drop.
        // With 18 teeth a step is 20 degrees: root at 0, tip at 14, next root at 20.
        const double a1 = 2 * kPi * (i + 0.7) / teeth;
        pts.push_back({cx + r * 0.8 * std::cos(a0), cy + r * 0.8 * std::sin(a0)});
        pts.push_back({cx + r * std::cos(a1), cy + r * std::sin(a1)});
    }
    p.poly(pts);
    p.fillStroke(c);
    p.circle(cx, cy, r * 0.55);
    p.fillStroke(c.shade(-0.12));
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3;
        // cairo_arc first draws a line from the current point, if there is one, to the start of
        // the arc. Starting from an empty path keeps such stray lines out, here and at the other
        // arcs below.
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), cx, cy, r * 0.38, a, a + 1.2);
        p.stroke(kWhite.alpha(0.5), r * 0.06);
    }
    p.circle(cx, cy, r * 0.16);
    p.fillStroke(kDark);
}

// A horizontal energy strip: soft edge, bright core; uniform along x so it stretches.
void beamStrip(Pen& p, double w, double h, const Rgb& c) {
    // The stops mirror each other around 0.5. For h = 32 the tint has its 0.55 opacity at y = 8
    // and 24, the white core fills about 13.4 to 18.6, and both edges fade to nothing. Any alpha
    // in c is ignored, as the stops set their own.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0.0, c.r, c.g, c.b, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.25, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.42, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.58, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.75, c.r, c.g, c.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1.0, c.r, c.g, c.b, 0.0);
    cairo_rectangle(p.cr(), 0, 0, w, h);
    cairo_set_source(p.cr(), g);
    cairo_fill(p.cr());
    // The context took its own reference in cairo_set_source, so this releases only ours; without
    // it each drawing would leak a pattern.
    cairo_pattern_destroy(g);
}

// Zigzags from (x, y0) to (x, y1) in nine equal steps. Nothing is random, so the same arguments
// give the same bolt on each run.
void jaggedBolt(Pen& p, double x, double y0, double y1, double sway, double width, const Rgb& c) {
    std::vector<Point> pts;
    const int steps = 9;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // Odd points go right and even ones left, by 0.4 to 1.0 times sway. With sway 16, point 1
        // lands about 15.9 to the right and point 2 about 8.9 to the left, which keeps the zigzag
        // uneven.
        const double dx = (i % 2 ? 1 : -1) * sway * (0.4 + 0.6 * std::fabs(std::sin(i * 1.7)));
        // The two end points ignore dx and stay exactly on x, so the main bolt of
        // effects/lightning ends on its pivot at the bottom middle.
        pts.push_back({x + (i == 0 || i == steps ? 0 : dx), y0 + (y1 - y0) * t});
    }
    // Left open, as closing it would draw a line from the last point back to the first. The wide
    // faint stroke goes down first as a glow under the other two: for width 4 the strokes are 12,
    // 6.4 and 2.4 wide.
    p.poly(pts, false);
    p.stroke(c.alpha(0.35), width * 3);
    p.poly(pts, false);
    p.strokeTwice(c, width * 1.6, kWhite, width * 0.6);
}

// Draws one link, as a narrow bar when edge is set and otherwise as an open ring. The two are
// nearly the same height, 16 and 17, so a caller can alternate them at one spacing.
void chainLink(Pen& p, double cx, double cy, bool edge) {
    if (edge) {
        p.roundRect(cx - 2.5, cy - 8, 5, 16, 2.5);
        p.fillStroke(kSteelDark);
    } else {
        p.ellipse(cx, cy, 5.5, 8.5);
        p.strokeTwice(outlineOf(kSteelDark), 5, kSteelDark, 2.5);
    }
}

}  // namespace

// Appends one record per picture and leaves what is already in out untouched. Within each lambda
// later shapes cover earlier ones, so the order of calls is the layering. The lambdas capture
// nothing, which lets them run after this function has returned.
void addEffects(Registry& out) {
    out.push_back(sprite("effects/bullet", 36, 14, [](Pen& p) {
        p.roundRect(0, 4, 22, 6, 3);
        p.fill(kYellow.alpha(0.45));
        p.capsule(14, 7, 30, 7, 4.5);
        p.fillStroke(Rgb::hex(0xf2bd3c));
        p.line(16, 5.5, 28, 5.5, kWhite.alpha(0.8), 1.4);
    }));
    out.push_back(sprite("effects/arrow", 84, 18, [](Pen& p) {
        p.line(10, 9, 70, 9, outlineOf(Rgb::hex(0xb07a43)), 5);
        p.line(10, 9, 70, 9, Rgb::hex(0xb07a43), 2.6);
        p.poly({{68, 3}, {83, 9}, {68, 15}});
        p.fillStroke(kSteel);
        for (int side : {-1, 1}) {
            // The two feathers mirror each other around the shaft at y = 9, reaching y = 2 and y =
            // 16. The factor is 7.0 because a braced list of doubles does not accept a value
            // computed from int variables.
            p.poly({{4, 9}, {12, 9 + side * 7.0}, {24, 9 + side * 7.0}, {18, 9}});
            p.fillStroke(Rgb::hex(0xe8452c));
        }
    }));
    out.push_back(sprite("effects/dagger", 60, 18, [](Pen& p) {
        p.roundRect(2, 6, 16, 6, 2);
        p.fillStroke(kDark);
        p.roundRect(17, 2, 4, 14, 1.5);
        p.fillStroke(kSteelDark);
        p.poly({{21, 5}, {48, 5.5}, {59, 9}, {48, 12.5}, {21, 13}});
        p.fillStroke(kSteel);
        p.line(23, 9, 52, 9, kSteelDark, 1);
    }));
    out.push_back(sprite("effects/grenade", 34, 40, [](Pen& p) {
        p.roundRect(12, 2, 10, 8, 2);
        p.fillStroke(kSteelDark);
        p.circle(24, 6, 4);
        p.stroke(kSteelDark.shade(-0.3), 2);
        p.ellipse(17, 24, 13, 14);
        p.fillStroke(Rgb::hex(0x5f7c3c));
        p.line(5, 24, 29, 24, Rgb::hex(0x4c632f), 2);
        p.line(17, 11, 17, 37, Rgb::hex(0x4c632f), 2);
        p.circle(12, 18, 3);
        p.fill(kWhite.alpha(0.45));
    }));
    out.push_back(sprite("effects/shell", 56, 22, [](Pen& p) {
        p.poly({{2, 3}, {12, 7}, {12, 15}, {2, 19}});
        p.fillStroke(kSteelDark);
        p.roundRect(8, 5, 30, 12, 2);
        p.fillStroke(Rgb::hex(0x6b7f3a));
        p.rect(14, 5, 4, 12);
        p.fill(Rgb::hex(0xf2bd3c));
        p.poly({{37, 5}, {46, 6}, {55, 11}, {46, 16}, {37, 17}});
        p.fillStroke(Rgb::hex(0xd8433a));
        p.line(12, 8, 34, 8, kWhite.alpha(0.5), 1.5);
    }));
    out.push_back(sprite("effects/boomerang", 60, 60, [](Pen& p) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 6, 48);
        cairo_curve_to(cr, 22, 38, 30, 26, 34, 6);
        cairo_curve_to(cr, 38, 2, 44, 4, 46, 8);
        cairo_curve_to(cr, 46, 34, 32, 50, 10, 56);
        cairo_curve_to(cr, 4, 56, 3, 51, 6, 48);
        cairo_close_path(cr);
        p.fillStroke(Rgb::hex(0xd98b3a));
        p.circle(40, 9, 2.5);
        p.fill(Rgb::hex(0xfbe7c4));
        p.circle(9, 51, 2.5);
        p.fill(Rgb::hex(0xfbe7c4));
    }));
    out.push_back(sprite("effects/machete", 84, 28, [](Pen& p) {
        p.roundRect(2, 10, 22, 8, 3);
        p.fillStroke(kDark);
        p.poly({{24, 9}, {70, 5}, {82, 3}, {79, 15}, {64, 20}, {24, 19}});
        p.fillStroke(kSteel);
        p.line(28, 16, 76, 13, kSteelDark, 1.2);
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), 42, 14, 38, kPi * 1.15, kPi * 1.4);
        p.stroke(kWhite.alpha(0.45), 2);
    }));
    // The katana's flying cut: a crescent whose bulge leads along +x.
    out.push_back(sprite("effects/slash", 48, 96, [](Pen& p) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 10, 4);
        // Both edges share their end points, so the horns come to a point. At half height the
        // outer edge is at x = 0.25 * 10 + 0.75 * 54 = 43 and the inner one at 28, which makes the
        // crescent 15 thick there.
        cairo_curve_to(cr, 54, 22, 54, 74, 10, 92);
        cairo_curve_to(cr, 34, 70, 34, 26, 10, 4);
        cairo_close_path(cr);
        p.fillStroke(Rgb::hex(0xdff4ff, 0.9), Rgb::hex(0x6fb8e8));
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 14);
        cairo_curve_to(cr, 44, 32, 44, 64, 16, 82);
        p.stroke(kWhite.alpha(0.9), 2.5);
    }));
    out.push_back(
        sprite("effects/beam", 64, 32, [](Pen& p) { beamStrip(p, 64, 32, Rgb::hex(0xffa23a)); }));
    out.push_back(
        sprite("effects/laser", 64, 16, [](Pen& p) { beamStrip(p, 64, 16, Rgb::hex(0xff2d4a)); }));
    out.push_back(sprite("effects/meteor", 128, 72, [](Pen& p) {
        cairo_t* cr = p.cr();
        const Rgb trail[3] = {kRed, kOrange, kYellow};
        for (int i = 0; i < 3; ++i) {
            // The factors 1, 0.75 and 0.5 put the tail tips at x = 4, 27 and 50, so red trails
            // furthest behind. All three end at x = 100, under the rock that is painted next.
            const double k = 1 - i * 0.25;
            cairo_new_path(cr);
            cairo_move_to(cr, 96 - 92 * k, 36);
            cairo_curve_to(cr, 70 - 30 * k, 36 - 30 * k, 90, 36 - 30 * k, 100, 36 - 24 * k);
            cairo_line_to(cr, 100, 36 + 24 * k);
            cairo_curve_to(cr, 90, 36 + 30 * k, 70 - 30 * k, 36 + 30 * k, 96 - 92 * k, 36);
            cairo_close_path(cr);
            p.fill(trail[i].alpha(0.9));
        }
        p.circle(98, 36, 24);
        p.fillStroke(Rgb::hex(0x7a4a3a));
        p.circle(92, 30, 6);
        p.fill(Rgb::hex(0x5a3228));
        p.circle(106, 44, 4.5);
        p.fill(Rgb::hex(0x5a3228));
        p.circle(104, 26, 3);
        p.fill(Rgb::hex(0xffb347));
        p.line(86, 46, 96, 50, Rgb::hex(0xffb347), 2);
    }));
    out.push_back(
        sprite("effects/saw", 72, 72, [](Pen& p) { sawDisc(p, 36, 36, 34, 18, kSteel); }));
    out.push_back(sprite("effects/shuriken", 44, 44, [](Pen& p) {
        p.star(22, 22, 21, 6.5, 4, 22);
        p.fillStroke(kSteelDark);
        p.star(22, 22, 16, 6, 4, 22);
        p.fill(kSteel);
        p.circle(22, 22, 4);
        p.fillStroke(kDark);
    }));
    out.push_back(sprite("effects/paper_plane", 60, 32, [](Pen& p) {
        p.poly({{2, 2}, {58, 16}, {14, 17}});
        p.fillStroke(kWhite);
        p.poly({{2, 30}, {58, 16}, {14, 17}});
        p.fillStroke(kWhite.shade(-0.12));
        p.poly({{14, 17}, {58, 16}, {20, 23}});
        p.fillStroke(kWhite.shade(-0.25));
    }));
    out.push_back(sprite(
        "effects/lightning", 72, 288,
        [](Pen& p) {
            p.rect(0, 0, 72, 288);
            p.fillRadial(Rgb::hex(0xbfe8ff, 0.35), Rgb::hex(0xbfe8ff, 0), 36, 144, 150);
            jaggedBolt(p, 36, 0, 288, 16, 4, Rgb::hex(0x8fd8ff));
            jaggedBolt(p, 44, 120, 200, 8, 2, Rgb::hex(0x8fd8ff));
        },
        0.5, 1.0));
    out.push_back(sprite("effects/sound_wave", 72, 128, [](Pen& p) {
        for (int i = 0; i < 3; ++i) {
            // Radii are 30, 46 and 62 around a point 4 left of the picture. The arcs open 56.25
            // degrees to each side of +x; the largest reaches x = 58, and its 10 wide stroke ends
            // at 63, inside the 72 wide picture.
            const double r = 30 + i * 16;
            cairo_new_path(p.cr());
            cairo_arc(p.cr(), -4, 64, r, -kPi / 3.2, kPi / 3.2);
            p.stroke(Rgb::hex(0x6a3fd6, 0.8 - i * 0.15), 10);
            cairo_new_path(p.cr());
            cairo_arc(p.cr(), -4, 64, r, -kPi / 3.2, kPi / 3.2);
            p.stroke(Rgb::hex(0xd8c8ff, 0.95 - i * 0.2), 4);
        }
    }));
    out.push_back(sprite("effects/explosion", 160, 160, [](Pen& p) {
        for (int i = 0; i < 7; ++i) {
            // The puffs sit 48 from the centre with radius 26, so they reach 74, as far as the
            // tips of the red star, and show between its points.
            const double a = 2 * kPi * i / 7 + 0.3;
            p.circle(80 + 48 * std::cos(a), 80 + 48 * std::sin(a), 26);
            p.fill(Rgb::hex(0x5a5560, 0.75));
        }
        p.star(80, 80, 74, 44, 12, 8);
        p.fillStroke(kRed, kRed.shade(-0.45));
        p.star(80, 80, 58, 34, 12, 22);
        p.fill(kOrange);
        p.star(80, 80, 38, 22, 10, 0);
        p.fill(kYellow);
        p.circle(80, 80, 16);
        p.fill(kWhite.alpha(0.9));
    }));
    out.push_back(sprite(
        "effects/fire", 72, 104, [](Pen& p) { flameShape(p, 36, 102, 98, 64); }, 0.5, 1.0));
    out.push_back(sprite("effects/ice", 112, 160, [](Pen& p) {
        const Rgb ice = Rgb::hex(0xa8e4fa, 0.6);
        p.poly(
            {{14, 30}, {40, 6}, {80, 10}, {104, 36}, {100, 130}, {74, 156}, {30, 152}, {8, 124}});
        p.fillStroke(ice, Rgb::hex(0x3a88b8));
        p.poly({{40, 6}, {56, 40}, {80, 10}});
        p.fill(Rgb::hex(0xe8f8ff, 0.6));
        p.poly({{14, 30}, {56, 40}, {30, 152}, {8, 124}});
        p.fill(Rgb::hex(0xe8f8ff, 0.25));
        p.line(24, 40, 30, 110, kWhite.alpha(0.85), 4);
        p.line(86, 60, 92, 100, kWhite.alpha(0.6), 3);
    }));
    out.push_back(sprite("effects/shield_bubble", 192, 192, [](Pen& p) {
        p.circle(96, 96, 90);
        p.fillRadial(Rgb::hex(0x8fd8ff, 0.08), Rgb::hex(0x4fa8ff, 0.45), 96, 96, 90);
        p.circle(96, 96, 90);
        p.stroke(Rgb::hex(0xbfe8ff, 0.9), 4);
        for (int i = 0; i < 6; ++i) {
            // Six hexagons of radius 18 sit 58 from the centre. They reach 76, inside the rim at
            // 90, and as neighbours are also 58 apart they do not touch.
            const double a = 2 * kPi * i / 6;
            std::vector<Point> hex;
            for (int k = 0; k < 6; ++k)
                hex.push_back({96 + 58 * std::cos(a) + 18 * std::cos(k * kPi / 3),
                               96 + 58 * std::sin(a) + 18 * std::sin(k * kPi / 3)});
            p.poly(hex);
            p.stroke(Rgb::hex(0xbfe8ff, 0.3), 2);
        }
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), 96, 96, 76, kPi * 1.1, kPi * 1.4);
        p.stroke(kWhite.alpha(0.8), 8);
    }));
    out.push_back(sprite("effects/heal_glow", 160, 160, [](Pen& p) {
        p.circle(80, 80, 78);
        p.fillRadial(Rgb::hex(0x8af07a, 0.75), Rgb::hex(0x4caf3c, 0), 80, 80, 78);
        // Each row is centre x, centre y and arm length. The bars are two thirds of the arm length
        // wide: the first cross spans x 66 to 94 with bars about 9.3 wide.
        const double crosses[4][3] = {{80, 50, 14}, {46, 86, 9}, {114, 92, 10}, {84, 118, 7}};
        for (const auto& c : crosses) {
            const double x = c[0], y = c[1], s = c[2];
            p.poly({{x - s / 3, y - s},
                    {x + s / 3, y - s},
                    {x + s / 3, y - s / 3},
                    {x + s, y - s / 3},
                    {x + s, y + s / 3},
                    {x + s / 3, y + s / 3},
                    {x + s / 3, y + s},
                    {x - s / 3, y + s},
                    {x - s / 3, y + s / 3},
                    {x - s, y + s / 3},
                    {x - s, y - s / 3},
                    {x - s / 3, y - s / 3}});
            p.fillStroke(kWhite, Rgb::hex(0x2f8a2a));
        }
    }));
    out.push_back(sprite("effects/glow", 64, 64, [](Pen& p) {
        p.circle(32, 32, 32);
        p.fillRadial(kWhite.alpha(0.95), kWhite.alpha(0), 32, 32, 32);
    }));

    // Particles and small pieces that skills and hit feedback share.
    out.push_back(sprite("effects/spark", 32, 32, [](Pen& p) {
        p.star(16, 16, 15, 3.5, 4);
        p.fill(kYellow);
        p.star(16, 16, 9, 2.5, 4, 45);
        p.fill(kWhite);
    }));
    out.push_back(sprite("effects/smoke", 64, 64, [](Pen& p) {
        for (auto [x, y, r] :
             {std::tuple{32.0, 36.0, 22.0}, {20, 28, 14}, {44, 26, 15}, {30, 20, 13}}) {
            p.circle(x, y, r);
            p.fillRadial(Rgb::hex(0xd8d4dc, 0.85), Rgb::hex(0xb8b4c0, 0.0), x, y, r);
        }
    }));
    out.push_back(sprite("effects/pellet", 16, 16, [](Pen& p) {
        p.circle(8, 8, 5.5);
        p.fillStroke(Rgb::hex(0x6a6f78));
        p.circle(6.5, 6.5, 1.8);
        p.fill(kWhite.alpha(0.7));
    }));
    // The pivot is the middle of the left edge, so the flash extends forwards from the point where
    // it is placed. Both shapes start at x = 0 and have their tip at y = 16, level with the pivot.
    out.push_back(sprite(
        "effects/muzzle_flash", 48, 32,
        [](Pen& p) {
            p.poly({{0, 10}, {20, 2}, {18, 12}, {48, 16}, {18, 20}, {20, 30}, {0, 22}});
            p.fill(kOrange);
            p.poly({{0, 13}, {14, 8}, {14, 14}, {34, 16}, {14, 18}, {14, 24}, {0, 19}});
            p.fill(kYellow);
        },
        0.0, 0.5));
    out.push_back(sprite("effects/hit", 96, 96, [](Pen& p) {
        p.star(48, 48, 44, 22, 9, 10);
        p.fillStroke(kYellow, kDark);
        p.star(48, 48, 28, 15, 9, 30);
        p.fill(kWhite);
    }));
    out.push_back(sprite("effects/shockwave", 192, 192, [](Pen& p) {
        p.circle(96, 96, 88);
        p.strokeTwice(Rgb::hex(0xffffff, 0.35), 14, Rgb::hex(0xffd27a, 0.9), 5);
        p.circle(96, 96, 70);
        p.stroke(Rgb::hex(0xffd27a, 0.35), 3);
    }));
    out.push_back(sprite("effects/mace_head", 64, 64, [](Pen& p) {
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * kPi * i / 10 + 0.2;
            // The spike bases lie at radius 17, hidden under the ball of radius 19 painted
            // afterwards, and the tips at 30 stay inside the half width of 32.
            p.poly({{32 + 17 * std::cos(a - 0.3), 32 + 17 * std::sin(a - 0.3)},
                    {32 + 30 * std::cos(a), 32 + 30 * std::sin(a)},
                    {32 + 17 * std::cos(a + 0.3), 32 + 17 * std::sin(a + 0.3)}});
            p.fillStroke(kSteel);
        }
        p.circle(32, 32, 19);
        p.fillStroke(Rgb::hex(0x5a5560));
        p.circle(26, 26, 5);
        p.fill(kWhite.alpha(0.35));
    }));
    out.push_back(sprite("effects/sandal", 64, 28, [](Pen& p) {
        p.roundRect(2, 4, 60, 20, 10);
        p.fillStroke(Rgb::hex(0xf08a2c));
        p.roundRect(6, 7, 52, 14, 7);
        p.fill(Rgb::hex(0xf5b060));
        p.poly({{40, 7}, {30, 14}, {40, 21}}, false);
        p.stroke(Rgb::hex(0x3f82dc), 4);
    }));

    // Hazards.
    out.push_back(sprite(
        "hazards/flame_jet", 72, 224,
        [](Pen& p) {
            flameShape(p, 36, 186, 180, 56);
            p.roundRect(14, 184, 44, 20, 4);
            p.fillStroke(kSteelDark);
            p.roundRect(6, 200, 60, 22, 4);
            p.fillStroke(Rgb::hex(0x5d6670));
            for (double x : {16.0, 56.0}) {
                p.circle(x, 211, 3);
                p.fill(kDark);
            }
        },
        0.5, 1.0));
    out.push_back(sprite(
        "hazards/gun", 120, 72,
        [](Pen& p) {
            // The barrel goes first, so the body, which reaches x = 68, covers its rear end from
            // 60 on. The pivot at 0.1 * 120 = 12 lies in the plate drawn at x 2 to 16, so the gun
            // is placed by its mount.
            p.roundRect(60, 26, 56, 14, 3);
            p.fillStroke(Rgb::hex(0x4a4a55));
            p.rect(108, 24, 10, 18);
            p.fillStroke(kDark);
            p.roundRect(18, 10, 50, 44, 10);
            p.fillStroke(Rgb::hex(0x6a7580));
            p.circle(40, 30, 9);
            p.fillStroke(Rgb::hex(0xe8452c));
            p.circle(38, 28, 3);
            p.fill(kWhite.alpha(0.8));
            p.rect(2, 4, 14, 64);
            p.fillStroke(Rgb::hex(0x4a4a55));
            p.poly({{16, 50}, {40, 54}, {40, 66}, {16, 66}});
            p.fillStroke(Rgb::hex(0x5d6670));
        },
        0.1, 0.5));
    out.push_back(sprite("hazards/saw", 144, 144, [](Pen& p) {
        sawDisc(p, 72, 72, 70, 24, Rgb::hex(0xe8ecf0));
        p.circle(72, 72, 70);
        p.stroke(Rgb::hex(0xd8433a, 0.35), 3);
    }));
    out.push_back(sprite(
        "hazards/nails", 128, 40,
        [](Pen& p) {
            // Gives ten nails, at x = 4, 16 and so on to 112. Each is 12 wide, so the row ends at
            // 124 and leaves 4 free at both sides.
            for (double x = 4; x < 124; x += 12) {
                p.poly({{x, 28}, {x + 6, 2}, {x + 12, 28}});
                p.fillStroke(kSteel);
                p.line(x + 5, 24, x + 6, 8, kWhite.alpha(0.7), 1.3);
            }
            // Painted last and starting at y = 26, so it hides the feet of the nails at y = 28.
            p.rect(0, 26, 128, 12);
            p.fillStroke(Rgb::hex(0x6b4226));
        },
        0.5, 1.0));
    // The pivot height 8.0 / 280 is the centre of the top ring at y = 8, so turning the picture
    // swings the axe around that ring. Moving the ring means changing the pivot too.
    out.push_back(sprite(
        "hazards/chained_axe", 120, 280,
        [](Pen& p) {
            p.circle(60, 8, 7);
            p.fillStroke(kSteelDark);
            // Eleven links at y = 20 to 160, rings for even i and bars for odd. The spacing of 14
            // is less than a link's height, so neighbours overlap, and the last ring ends at about
            // 168, where the shaft begins.
            for (int i = 0; i < 11; ++i) chainLink(p, 60, 20 + i * 14, i % 2);
            p.rect(55, 168, 10, 36);
            p.fillStroke(Rgb::hex(0x7c502b));
            cairo_t* cr = p.cr();
            // The blades are one shape mirrored around x = 60: side * 56 puts the upper corners at
            // x = 4 and 116.
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, 60, 196);
                cairo_curve_to(cr, 60 + side * 30, 186, 60 + side * 50, 196, 60 + side * 56, 190);
                cairo_curve_to(cr, 60 + side * 64, 222, 60 + side * 58, 256, 60 + side * 52, 274);
                cairo_curve_to(cr, 60 + side * 44, 260, 60 + side * 26, 252, 60, 248);
                cairo_close_path(cr);
                p.fillStroke(kSteel);
                cairo_new_path(cr);
                cairo_move_to(cr, 60 + side * 54, 196);
                cairo_curve_to(cr, 60 + side * 60, 222, 60 + side * 56, 250, 60 + side * 50, 268);
                p.stroke(kWhite.alpha(0.8), 2.5);
            }
            // Painted last to cover the seam at x = 60, where the two blades meet between y = 196
            // and 248, and the lower end of the shaft.
            p.roundRect(50, 192, 20, 58, 4);
            p.fillStroke(kSteelDark);
        },
        0.5, 8.0 / 280));
}

}  // namespace art
