// Weapons. Each weapon is drawn once in "weapon space" (x along the weapon from its butt
// at 0 to its working end, y across it), and that one drawing is framed four ways: held
// on the fighter, on the store list button, large in the store panel, and the small
// second-hand piece. Hand weapons point along +x with the grip at the pivot; head pieces
// are drawn upright as worn with the pivot where they sit on the head; leg pieces are
// drawn as worn on an upright leg, toe towards +x, with the pivot at the ankle.
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "tools/art/sprite.h"

namespace art {
namespace {

const Rgb kSteel = Rgb::hex(0xd8e0e8);
const Rgb kSteelDark = Rgb::hex(0x97a3b0);
const Rgb kGold = Rgb::hex(0xf2bd3c);
const Rgb kWood = Rgb::hex(0xb07a43);
const Rgb kWoodDark = Rgb::hex(0x7c502b);
const Rgb kLeather = Rgb::hex(0x5e3d2c);
const Rgb kBlack = Rgb::hex(0x3a3742);
const Rgb kRed = Rgb::hex(0xdb4a3d);
const Rgb kBlue = Rgb::hex(0x3f82dc);
const Rgb kGreen = Rgb::hex(0x5aa546);
const Rgb kOrange = Rgb::hex(0xf08a2c);
const Rgb kPurple = Rgb::hex(0x8b55d6);
const Rgb kCyan = Rgb::hex(0x4fd8ec);
const Rgb kWhite = Rgb::hex(0xf8f8f4);

constexpr double kPi = std::numbers::pi;

struct Shape {
    double length = 100;  // x extent [0, length]
    double top = -10;     // y extent [top, bottom]
    double bottom = 10;
    double gripX = 15;
    double gripY = 0;
    std::function<void(Pen&)> draw;
};

enum class Slot { Hands, Head, Legs };

struct WeaponArt {
    std::string asset;
    Slot slot = Slot::Hands;
    Rgb tint;  // button background
    Shape shape;
    Shape clone;  // the second-hand piece
};

// ---- shared pieces --------------------------------------------------------------------

void grip(Pen& p, double x0, double x1, double thick, const Rgb& c = kLeather, bool wraps = true) {
    p.roundRect(x0, -thick / 2, x1 - x0, thick, thick * 0.4);
    p.fillStroke(c);
    if (!wraps) return;
    for (double x = x0 + 5; x < x1 - 3; x += 6)
        p.line(x, -thick / 2 + 1.2, x + 3, thick / 2 - 1.2, c.shade(0.25), 1.4);
}

void shaft(Pen& p, double x0, double x1, double thick, const Rgb& c = kWood) {
    p.roundRect(x0, -thick / 2, x1 - x0, thick, thick / 2);
    p.fillStroke(c);
    p.line(x0 + thick / 2, -thick / 4, x1 - thick / 2, -thick / 4, c.shade(0.3), 1.2);
}

void shine(Pen& p, double x0, double y0, double x1, double y1, double width = 1.6) {
    p.line(x0, y0, x1, y1, kWhite.alpha(0.75), width);
}

std::vector<Point> sampleCurve(double x0, double x1, int steps,
                               const std::function<double(double)>& y) {
    std::vector<Point> pts;
    for (int i = 0; i <= steps; ++i) {
        const double x = x0 + (x1 - x0) * i / steps;
        pts.push_back({x, y(x)});
    }
    return pts;
}

void spikes(Pen& p, double cx, double cy, double r, double len, int count, const Rgb& c,
            double turn = 0) {
    for (int i = 0; i < count; ++i) {
        const double a = turn + 2 * kPi * i / count;
        const double w = 0.28;
        p.poly({{cx + r * 0.8 * std::cos(a - w), cy + r * 0.8 * std::sin(a - w)},
                {cx + (r + len) * std::cos(a), cy + (r + len) * std::sin(a)},
                {cx + r * 0.8 * std::cos(a + w), cy + r * 0.8 * std::sin(a + w)}});
        p.fillStroke(c);
    }
}

void sawDisc(Pen& p, double cx, double cy, double r, int teeth, const Rgb& c = kSteel) {
    std::vector<Point> pts;
    for (int i = 0; i < teeth; ++i) {
        const double a0 = 2 * kPi * i / teeth;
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

void flame(Pen& p, double x, double y, double len, double width, double angle = 0) {
    p.save();
    p.translate(x, y);
    p.rotate(angle);
    const Rgb layers[3] = {Rgb::hex(0xe8452c), Rgb::hex(0xf79a2e), Rgb::hex(0xffe066)};
    for (int i = 0; i < 3; ++i) {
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

void bolt(Pen& p, double x, double y, double s, const Rgb& c = Rgb::hex(0xffd83a)) {
    p.poly({{x - 0.2 * s, y - 0.5 * s},
            {x + 0.25 * s, y - 0.5 * s},
            {x + 0.05 * s, y - 0.08 * s},
            {x + 0.3 * s, y - 0.08 * s},
            {x - 0.2 * s, y + 0.55 * s},
            {x - 0.02 * s, y + 0.08 * s},
            {x - 0.28 * s, y + 0.08 * s}});
    p.fillStroke(c);
}

// A plain steel blade from x0 to the tip at x1, `half` wide, with a bevel line.
void straightBlade(Pen& p, double x0, double x1, double half, double tipLen,
                   const Rgb& c = kSteel) {
    p.poly({{x0, -half}, {x1 - tipLen, -half}, {x1, 0}, {x1 - tipLen, half}, {x0, half}});
    p.fillStroke(c);
    p.line(x0 + 3, 0, x1 - tipLen, 0, c.shade(-0.22), 1.3);
    shine(p, x0 + 4, -half + 2, x1 - tipLen - 2, -half + 2);
}

void boot(Pen& p, const Rgb& c, double sole = 6) {
    // Shaft from the ankle (top) down to a foot whose toe points to +x.
    p.poly({{-13, -34}, {13, -34}, {13, 2}, {34, 6}, {40, 14}, {40, 20}, {-15, 20}, {-15, -34}});
    p.fillStroke(c);
    p.rect(-15, 20 - sole, 55, sole);
    p.fillStroke(c.shade(-0.5));
    p.line(-13, -28, 13, -28, c.shade(0.3), 2.2);
    shine(p, -9, -24, -9, 8);
}

Shape gripPiece(const Rgb& c = kLeather) {
    Shape s;
    s.length = 46;
    s.top = -7;
    s.bottom = 7;
    s.gripX = 23;
    s.draw = [c](Pen& p) {
        grip(p, 6, 40, 10, c);
        p.roundRect(0, -6, 8, 12, 3);
        p.fillStroke(kSteelDark);
        p.roundRect(38, -6, 8, 12, 3);
        p.fillStroke(kSteelDark);
    };
    return s;
}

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
        p.setOutline(p.outline() / k * 0.85);
        d(p);
        p.setOutline(p.outline() * k / 0.85);
        p.restore();
    };
    return out;
}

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

// ---- the weapons ----------------------------------------------------------------------

Shape sword() {
    return make(150, -15, 15, 20, 0, [](Pen& p) {
        grip(p, 6, 34, 8);
        p.circle(5, 0, 6);
        p.fillStroke(kGold);
        p.roundRect(33, -15, 7, 30, 3);
        p.fillStroke(kGold);
        straightBlade(p, 40, 150, 6, 14);
    });
}

Shape katana() {
    return make(164, -13, 10, 22, 0, [](Pen& p) {
        p.roundRect(0, -4.5, 44, 9, 3);
        p.fillStroke(Rgb::hex(0x2c2f4a));
        for (double x = 5; x < 42; x += 7) {
            p.poly({{x, 0}, {x + 3.5, -3.5}, {x + 7, 0}, {x + 3.5, 3.5}});
            p.fill(Rgb::hex(0xe9e2cf));
        }
        p.ellipse(46, 0, 3.5, 9);
        p.fillStroke(kGold);
        auto top = [](double x) { return -4.0 - 0.00035 * (x - 48) * (x - 48); };
        auto bottom = [](double x) { return 3.0 - 0.00035 * (x - 48) * (x - 48); };
        std::vector<Point> edge = sampleCurve(49, 150, 20, top);
        std::vector<Point> back = sampleCurve(49, 150, 20, bottom);
        edge.push_back({164, top(164) + 3});
        for (auto it = back.rbegin(); it != back.rend(); ++it) edge.push_back(*it);
        p.poly(edge);
        p.fillStroke(kSteel);
        std::vector<Point> hamon = sampleCurve(52, 148, 16, [&](double x) { return top(x) + 2.5; });
        p.poly(hamon, false);
        p.stroke(kWhite, 1.6);
    });
}

Shape axe() {
    return make(134, -38, 10, 25, 0, [](Pen& p) {
        shaft(p, 0, 126, 9);
        grip(p, 4, 40, 10);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 100, -5);
        cairo_line_to(cr, 122, -5);
        cairo_line_to(cr, 126, -12);
        cairo_curve_to(cr, 140, -20, 136, -34, 130, -38);
        cairo_curve_to(cr, 118, -32, 102, -32, 92, -38);
        cairo_curve_to(cr, 88, -26, 94, -14, 100, -5);
        cairo_close_path(cr);
        p.fillStroke(kSteel);
        p.line(93, -35, 129, -35, kWhite.alpha(0.8), 2);
        p.rect(100, -6, 24, 12);
        p.fillStroke(kSteelDark);
    });
}

Shape battleaxe() {
    return make(160, -44, 44, 30, 0, [](Pen& p) {
        shaft(p, 0, 156, 10, kWoodDark);
        grip(p, 6, 50, 11);
        for (int side : {-1, 1}) {
            cairo_t* cr = p.cr();
            cairo_new_path(cr);
            cairo_move_to(cr, 118, side * 5);
            cairo_curve_to(cr, 108, side * 20, 100, side * 34, 98, side * 44);
            cairo_curve_to(cr, 115, side * 36, 135, side * 36, 150, side * 44);
            cairo_curve_to(cr, 148, side * 32, 140, side * 18, 136, side * 5);
            cairo_close_path(cr);
            p.fillStroke(kSteel);
            p.line(101, side * 41, 147, side * 41, kWhite.alpha(0.8), 2);
        }
        p.roundRect(114, -8, 26, 16, 4);
        p.fillStroke(kSteelDark);
        p.poly({{154, -5}, {166, 0}, {154, 5}});
        p.fillStroke(kSteel);
        p.circle(127, 0, 3);
        p.fill(kGold);
    });
}

Shape hammer() {
    return make(132, -24, 24, 25, 0, [](Pen& p) {
        shaft(p, 0, 112, 9);
        grip(p, 4, 42, 10, kRed.shade(-0.2));
        p.roundRect(100, -24, 30, 48, 5);
        p.fillStroke(kSteelDark);
        p.rect(100, -24, 30, 8);
        p.fillStroke(kSteel);
        p.rect(100, 16, 30, 8);
        p.fillStroke(kSteel);
        shine(p, 106, -12, 106, 12, 2);
    });
}

Shape warhammer() {
    return make(162, -30, 30, 30, 0, [](Pen& p) {
        shaft(p, 0, 150, 10, kBlack.shade(0.2));
        grip(p, 6, 50, 11);
        p.poly({{122, -14}, {132, -30}, {142, -14}});
        p.fillStroke(kSteel);
        p.roundRect(116, -16, 32, 32, 4);
        p.fillStroke(kSteelDark);
        p.roundRect(120, 16, 24, 14, 3);
        p.fillStroke(kSteel);
        p.poly({{146, -7}, {162, 0}, {146, 7}});
        p.fillStroke(kSteel);
        p.circle(132, 0, 6);
        p.fillStroke(kGold);
    });
}

Shape mace() {
    return make(130, -28, 28, 22, 0, [](Pen& p) {
        shaft(p, 0, 100, 9, kSteelDark);
        grip(p, 4, 40, 10);
        p.circle(3, 0, 6);
        p.fillStroke(kSteelDark);
        spikes(p, 106, 0, 17, 10, 10, kSteel, 0.2);
        p.circle(106, 0, 18);
        p.fillStroke(kBlack.shade(0.35));
        p.circle(100, -6, 5);
        p.fill(kWhite.alpha(0.35));
    });
}

Shape spear() {
    return make(196, -13, 13, 50, 0, [](Pen& p) {
        shaft(p, 0, 160, 8);
        grip(p, 40, 70, 9);
        p.poly({{158, -5}, {163, -13}, {170, -8}, {164, 0}, {170, 8}, {163, 13}, {158, 5}});
        p.fill(kRed);
        p.poly({{160, -4}, {170, -11}, {196, 0}, {170, 11}, {160, 4}});
        p.fillStroke(kSteel);
        p.line(164, 0, 190, 0, kSteelDark, 1.3);
    });
}

Shape trident() {
    return make(190, -24, 24, 50, 0, [](Pen& p) {
        shaft(p, 0, 156, 8, Rgb::hex(0x2f8f8a));
        grip(p, 40, 70, 9);
        p.roundRect(150, -24, 10, 48, 4);
        p.fillStroke(kGold);
        for (double y : {-19.0, 0.0, 19.0}) {
            const double len = y == 0 ? 190 : 182;
            p.poly({{158, y - 3.5},
                    {len - 10, y - 3.5},
                    {len, y},
                    {len - 10, y + 3.5},
                    {158, y + 3.5}});
            p.fillStroke(kGold);
            p.poly({{len - 14, y - 3.5}, {len - 18, y - 8}, {len - 10, y - 3.5}});
            p.fillStroke(kGold);
        }
    });
}

Shape scythe() {
    return make(178, -14, 62, 40, 0, [](Pen& p) {
        shaft(p, 0, 170, 9, kBlack.shade(0.15));
        grip(p, 30, 56, 10);
        grip(p, 110, 130, 10);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 168, -6);
        cairo_curve_to(cr, 178, 20, 150, 52, 90, 62);
        cairo_curve_to(cr, 130, 44, 152, 24, 160, 4);
        cairo_close_path(cr);
        p.fillStroke(kSteel);
        cairo_new_path(cr);
        cairo_move_to(cr, 170, 2);
        cairo_curve_to(cr, 172, 26, 148, 50, 96, 60);
        p.stroke(kWhite.alpha(0.8), 1.8);
        p.roundRect(158, -8, 16, 16, 3);
        p.fillStroke(kSteelDark);
    });
}

Shape dagger() {
    return make(86, -11, 11, 14, 0, [](Pen& p) {
        grip(p, 4, 24, 7, kBlack);
        p.circle(4, 0, 4.5);
        p.fillStroke(kSteelDark);
        p.roundRect(24, -11, 5, 22, 2);
        p.fillStroke(kSteelDark);
        p.poly({{29, -5}, {70, -4}, {86, 0}, {70, 4}, {29, 5}});
        p.fillStroke(kSteel);
        p.line(31, 0, 78, 0, kSteelDark, 1.2);
    });
}

Shape machete() {
    return make(128, -13, 11, 16, 0, [](Pen& p) {
        grip(p, 2, 32, 9, kBlack);
        p.circle(10, 0, 1.8);
        p.fill(kSteel);
        p.circle(24, 0, 1.8);
        p.fill(kSteel);
        p.poly({{32, -5}, {112, -10}, {128, -13}, {124, 4}, {100, 10}, {32, 6}});
        p.fillStroke(kSteel);
        p.line(36, 3, 118, 2, kSteelDark.shade(0.2), 1.3);
        shine(p, 36, -3, 110, -8);
    });
}

Shape club() {
    return make(124, -16, 16, 20, 0, [](Pen& p) {
        p.poly({{0, -5}, {60, -9}, {110, -16}, {124, -8}, {124, 8}, {110, 16}, {60, 9}, {0, 5}});
        p.fillStroke(kWood);
        p.circle(120, 0, 3);
        p.fill(kWoodDark);
        for (auto [x, y] : {std::pair{70.0, -4.0}, {96, 5}, {108, -8}}) {
            p.ellipse(x, y, 4, 2.5);
            p.fillStroke(kWoodDark);
        }
        p.line(10, -2, 100, -9, kWood.shade(0.3), 1.5);
    });
}

Shape bat() {
    return make(140, -11, 11, 18, 0, [](Pen& p) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 8, -4);
        cairo_curve_to(cr, 60, -4, 80, -10, 132, -10);
        cairo_curve_to(cr, 141, -10, 141, 10, 132, 10);
        cairo_curve_to(cr, 80, 10, 60, 4, 8, 4);
        cairo_close_path(cr);
        p.fillStroke(Rgb::hex(0xe0b27a));
        p.ellipse(5, 0, 3, 7);
        p.fillStroke(Rgb::hex(0xe0b27a));
        grip(p, 8, 40, 8.5, Rgb::hex(0x3550a8));
        shine(p, 60, -5, 128, -7, 2);
    });
}

Shape lightsaber() {
    return make(176, -12, 12, 20, 0, [](Pen& p) {
        p.roundRect(46, -9, 130, 18, 9);
        p.fill(kCyan.alpha(0.35));
        p.roundRect(46, -6, 128, 12, 6);
        p.fill(kCyan.alpha(0.8));
        p.roundRect(46, -3, 124, 6, 3);
        p.fill(kWhite);
        p.roundRect(0, -6.5, 46, 13, 3);
        p.fillStroke(kSteel);
        for (double x = 8; x < 34; x += 5) {
            p.rect(x, -6.5, 2.5, 13);
            p.fill(kBlack);
        }
        p.roundRect(40, -8, 7, 16, 2);
        p.fillStroke(kSteelDark);
        p.circle(37, -6.5, 2);
        p.fill(kRed);
    });
}

Shape pickaxe() {
    return make(130, -42, 42, 22, 0, [](Pen& p) {
        shaft(p, 0, 124, 9);
        grip(p, 4, 38, 10);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 104, -6);
        cairo_curve_to(cr, 112, -20, 106, -34, 96, -42);
        cairo_curve_to(cr, 118, -34, 126, -20, 124, -6);
        cairo_line_to(cr, 124, 6);
        cairo_curve_to(cr, 126, 20, 118, 34, 96, 42);
        cairo_curve_to(cr, 106, 34, 112, 20, 104, 6);
        cairo_close_path(cr);
        p.fillStroke(kSteelDark.shade(0.15));
        p.roundRect(104, -7, 22, 14, 3);
        p.fillStroke(kSteelDark);
        shine(p, 118, -12, 104, -34);
    });
}

Shape sickle() {
    return make(96, -40, 8, 16, 0, [](Pen& p) {
        grip(p, 0, 36, 9, kWood, false);
        p.rect(34, -5, 8, 10);
        p.fillStroke(kSteelDark);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 40, -4);
        cairo_curve_to(cr, 80, -6, 104, -28, 78, -40);
        cairo_curve_to(cr, 88, -24, 70, -10, 40, 4);
        cairo_close_path(cr);
        p.fillStroke(kSteel);
        cairo_new_path(cr);
        cairo_move_to(cr, 44, -5);
        cairo_curve_to(cr, 80, -8, 98, -26, 80, -38);
        p.stroke(kWhite.alpha(0.7), 1.5);
    });
}

Shape halberd() {
    return make(200, -36, 22, 50, 0, [](Pen& p) {
        shaft(p, 0, 178, 8, kWoodDark);
        grip(p, 36, 66, 9);
        p.poly({{172, -4}, {200, 0}, {172, 4}});
        p.fillStroke(kSteel);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 150, -4);
        cairo_line_to(cr, 176, -4);
        cairo_curve_to(cr, 182, -16, 182, -28, 176, -36);
        cairo_curve_to(cr, 166, -28, 156, -26, 144, -30);
        cairo_close_path(cr);
        p.fillStroke(kSteel);
        p.poly({{154, 4}, {164, 4}, {150, 22}});
        p.fillStroke(kSteel);
        p.rect(148, -5, 30, 10);
        p.fillStroke(kGold);
    });
}

Shape shield() {
    return make(84, -42, 42, 42, 0, [](Pen& p) {
        p.circle(42, 0, 41);
        p.fillStroke(kSteelDark);
        p.circle(42, 0, 34);
        p.fillStroke(kRed);
        p.poly({{42, -34}, {48, 0}, {42, 34}, {36, 0}});
        p.fill(kGold);
        p.poly({{8, 0}, {42, -6}, {76, 0}, {42, 6}});
        p.fill(kGold);
        p.circle(42, 0, 11);
        p.fillStroke(kSteel);
        p.circle(39, -3, 3.5);
        p.fill(kWhite.alpha(0.6));
        for (int i = 0; i < 8; ++i) {
            const double a = 2 * kPi * i / 8 + kPi / 8;
            p.circle(42 + 37.5 * std::cos(a), 37.5 * std::sin(a), 2);
            p.fill(kSteel);
        }
    });
}

Shape pistol() {
    return make(76, -16, 26, 16, 12, [](Pen& p) {
        p.poly({{8, -4}, {26, -4}, {22, 26}, {4, 26}});
        p.fillStroke(kBlack.shade(0.1));
        for (double y = 4; y < 24; y += 4) p.line(8, y, 20, y, kBlack.shade(0.35), 1.2);
        p.roundRect(4, -14, 72, 12, 3);
        p.fillStroke(kSteelDark.shade(-0.2));
        p.roundRect(6, -4, 34, 6, 2);
        p.fillStroke(kSteelDark.shade(-0.3));
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_arc(cr, 32, 4, 6, 0, kPi);
        p.stroke(outlineOf(kBlack), 2.5);
        p.rect(70, -16, 4, 3);
        p.fill(kBlack);
        shine(p, 10, -11, 70, -11);
    });
}

Shape shotgun() {
    return make(168, -12, 18, 46, 6, [](Pen& p) {
        p.poly({{0, -6}, {40, -8}, {56, -2}, {56, 8}, {40, 6}, {6, 16}, {0, 14}});
        p.fillStroke(kWood);
        p.roundRect(52, -10, 36, 18, 3);
        p.fillStroke(kBlack.shade(0.1));
        p.roundRect(86, -11, 82, 7, 2);
        p.fillStroke(kSteelDark.shade(-0.15));
        p.roundRect(86, -4, 82, 7, 2);
        p.fillStroke(kSteelDark.shade(-0.15));
        p.roundRect(100, 2, 36, 9, 3);
        p.fillStroke(kWood);
        for (double x = 104; x < 134; x += 5) p.line(x, 3.5, x, 9.5, kWoodDark, 1.2);
        p.circle(66, 12, 4);
        p.stroke(outlineOf(kBlack), 2);
    });
}

Shape rifle() {
    return make(190, -24, 18, 50, 8, [](Pen& p) {
        p.poly({{0, -6}, {44, -6}, {56, 0}, {56, 10}, {44, 8}, {10, 18}, {0, 16}});
        p.fillStroke(kWoodDark);
        p.roundRect(54, -8, 60, 16, 3);
        p.fillStroke(Rgb::hex(0x4d5a3a));
        p.roundRect(112, -5, 78, 6, 2);
        p.fillStroke(kBlack.shade(0.15));
        p.roundRect(170, -7, 12, 10, 2);
        p.fillStroke(kBlack.shade(0.15));
        p.roundRect(66, -22, 44, 10, 4);
        p.fillStroke(kBlack.shade(0.1));
        p.ellipse(108, -17, 3, 5);
        p.fill(kCyan);
        p.rect(76, -13, 4, 5);
        p.fill(kBlack);
        p.rect(96, -13, 4, 5);
        p.fill(kBlack);
        p.poly({{80, 8}, {92, 8}, {88, 18}, {80, 18}});
        p.fillStroke(kBlack.shade(0.15));
    });
}

Shape minigun() {
    return make(170, -30, 28, 40, 18, [](Pen& p) {
        for (int i = 0; i < 4; ++i) {
            const double y = -12 + i * 7;
            p.roundRect(80, y, 84, 6, 2);
            p.fillStroke(kSteelDark.shade(-0.1 * (i % 2)));
        }
        p.roundRect(120, -16, 8, 36, 2);
        p.fillStroke(kBlack);
        p.roundRect(158, -16, 8, 36, 2);
        p.fillStroke(kBlack);
        p.roundRect(20, -20, 64, 44, 8);
        p.fillStroke(Rgb::hex(0x5d6670));
        p.roundRect(28, -30, 40, 8, 4);
        p.fillStroke(kBlack);
        p.roundRect(30, 22, 18, 6, 3);
        p.fillStroke(kBlack);
        p.circle(40, 2, 8);
        p.fillStroke(kOrange);
        p.rect(0, -4, 22, 10);
        p.fillStroke(kBlack.shade(0.2));
    });
}

Shape bazooka() {
    return make(176, -26, 28, 70, 16, [](Pen& p) {
        p.roundRect(8, -13, 150, 26, 6);
        p.fillStroke(Rgb::hex(0x5f7c3c));
        p.rect(0, -16, 14, 32);
        p.fillStroke(Rgb::hex(0x4c632f));
        p.rect(150, -16, 12, 32);
        p.fillStroke(Rgb::hex(0x4c632f));
        p.poly({{162, -10}, {168, -10}, {176, 0}, {168, 10}, {162, 10}});
        p.fillStroke(kRed);
        p.rect(40, -13, 8, 26);
        p.fill(kGold);
        p.roundRect(90, -26, 18, 13, 3);
        p.fillStroke(kBlack);
        p.poly({{62, 12}, {76, 12}, {72, 28}, {62, 28}});
        p.fillStroke(kBlack.shade(0.2));
        shine(p, 16, -8, 146, -8, 2);
    });
}

Shape grenadeLauncher() {
    return make(150, -22, 26, 40, 12, [](Pen& p) {
        p.poly({{0, -6}, {30, -8}, {34, 8}, {8, 16}, {0, 14}});
        p.fillStroke(kBlack.shade(0.2));
        p.roundRect(90, -14, 60, 24, 4);
        p.fillStroke(Rgb::hex(0x556b2f));
        p.circle(70, -2, 22);
        p.fillStroke(Rgb::hex(0x6b8e23));
        for (int i = 0; i < 6; ++i) {
            const double a = 2 * kPi * i / 6;
            p.circle(70 + 13 * std::cos(a), -2 + 13 * std::sin(a), 5);
            p.fillStroke(kGold);
        }
        p.circle(70, -2, 4);
        p.fill(kBlack);
        p.poly({{38, 10}, {50, 10}, {46, 26}, {38, 26}});
        p.fillStroke(kBlack.shade(0.2));
        p.ellipse(150, -2, 3, 11);
        p.fill(kBlack);
    });
}

Shape laserGun() {
    return make(108, -20, 28, 20, 12, [](Pen& p) {
        p.poly({{10, 0}, {30, 0}, {28, 28}, {12, 28}});
        p.fillStroke(kWhite);
        p.roundRect(4, -18, 74, 22, 10);
        p.fillStroke(kWhite);
        p.roundRect(16, -12, 40, 8, 4);
        p.fill(kCyan);
        for (double x : {80.0, 90.0}) {
            p.rect(x, -14, 5, 14);
            p.fillStroke(kCyan.shade(-0.3));
        }
        p.roundRect(74, -10, 26, 6, 3);
        p.fillStroke(kSteelDark);
        p.circle(104, -7, 5);
        p.fill(kCyan.alpha(0.5));
        p.circle(102, -7, 3.5);
        p.fill(kWhite);
    });
}

Shape bow() {
    return make(58, -68, 68, 14, 0, [](Pen& p) {
        p.line(8, -62, 8, 62, kWhite.shade(-0.2), 1.6);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 8, -64);
        cairo_curve_to(cr, 40, -50, 58, -20, 20, 0);
        cairo_curve_to(cr, 58, 20, 40, 50, 8, 64);
        p.stroke(outlineOf(kWood), 9);
        cairo_new_path(cr);
        cairo_move_to(cr, 8, -64);
        cairo_curve_to(cr, 40, -50, 58, -20, 20, 0);
        cairo_curve_to(cr, 58, 20, 40, 50, 8, 64);
        p.stroke(kWood, 5);
        p.roundRect(16, -9, 12, 18, 3);
        p.fillStroke(kLeather);
    });
}

Shape crossbow() {
    return make(130, -46, 46, 30, 8, [](Pen& p) {
        p.poly({{0, -5}, {96, -5}, {104, 0}, {96, 6}, {30, 6}, {18, 16}, {0, 14}});
        p.fillStroke(kWood);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 86, -44);
        cairo_line_to(cr, 50, 0);
        cairo_line_to(cr, 86, 44);
        p.stroke(kWhite.shade(-0.2), 1.6);
        cairo_new_path(cr);
        cairo_move_to(cr, 86, -44);
        cairo_curve_to(cr, 104, -24, 106, -8, 100, 0);
        cairo_curve_to(cr, 106, 8, 104, 24, 86, 44);
        p.stroke(outlineOf(kSteelDark), 8);
        cairo_new_path(cr);
        cairo_move_to(cr, 86, -44);
        cairo_curve_to(cr, 104, -24, 106, -8, 100, 0);
        cairo_curve_to(cr, 106, 8, 104, 24, 86, 44);
        p.stroke(kSteelDark, 4);
        p.line(50, -2, 118, -2, kWoodDark, 3);
        p.poly({{116, -6}, {130, -2}, {116, 2}});
        p.fillStroke(kSteel);
        p.poly({{50, -2}, {44, -7}, {56, -2}, {44, 3}});
        p.fill(kRed);
    });
}

Shape boomerang() {
    return make(84, -40, 40, 10, 28, [](Pen& p) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 34);
        cairo_curve_to(cr, 30, 20, 50, 6, 58, -36);
        cairo_curve_to(cr, 64, -40, 72, -38, 74, -34);
        cairo_curve_to(cr, 74, 8, 50, 36, 10, 44);
        cairo_curve_to(cr, 2, 44, 0, 38, 4, 34);
        cairo_close_path(cr);
        p.fillStroke(Rgb::hex(0xd98b3a));
        for (double t : {0.3, 0.55, 0.8}) {
            const double x = 10 + 56 * t, y = 36 - 70 * t;
            p.line(x - 4, y + 6, x + 8, y + 2, Rgb::hex(0xfbe7c4), 3);
        }
    });
}

Shape shuriken() {
    return make(60, -30, 30, 30, 0, [](Pen& p) {
        p.star(30, 0, 29, 9, 4, 22);
        p.fillStroke(kSteelDark);
        p.star(30, 0, 22, 8, 4, 22);
        p.fill(kSteel);
        p.circle(30, 0, 5);
        p.fillStroke(kBlack);
    });
}

Shape chainsaw() {
    return make(164, -22, 24, 24, -14, [](Pen& p) {
        p.roundRect(60, -9, 102, 18, 9);
        p.fillStroke(kSteel);
        for (double x = 64; x < 158; x += 7) {
            p.poly({{x, -9}, {x + 4, -13}, {x + 7, -9}});
            p.fillStroke(kSteelDark);
            p.poly({{x, 9}, {x + 4, 13}, {x + 7, 9}});
            p.fillStroke(kSteelDark);
        }
        p.roundRect(70, -3, 84, 6, 3);
        p.fill(kSteelDark);
        p.roundRect(6, -18, 60, 38, 8);
        p.fillStroke(kOrange);
        p.rect(14, -4, 30, 4);
        p.fill(kBlack);
        p.rect(14, 4, 30, 4);
        p.fill(kBlack);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 14, -18);
        cairo_curve_to(cr, 16, -28, 40, -28, 44, -18);
        p.stroke(outlineOf(kBlack), 7);
        p.roundRect(0, 8, 10, 12, 3);
        p.fillStroke(kBlack);
    });
}

Shape flamethrower() {
    return make(180, -18, 34, 50, 14, [](Pen& p) {
        p.roundRect(20, 8, 70, 24, 12);
        p.fillStroke(kRed);
        p.circle(30, 20, 4);
        p.fill(kWhite.alpha(0.6));
        p.roundRect(10, -12, 120, 14, 4);
        p.fillStroke(kSteelDark.shade(-0.1));
        p.roundRect(126, -10, 24, 10, 2);
        p.fillStroke(kBlack);
        p.poly({{40, 2}, {54, 2}, {50, 18}, {40, 18}});
        p.fillStroke(kBlack.shade(0.2));
        flame(p, 150, -5, 30, 14);
        p.line(90, 20, 110, 2, kBlack, 3);
    });
}

Shape wand() {
    return make(82, -14, 14, 14, 0, [](Pen& p) {
        p.poly({{0, -3}, {62, -2}, {62, 2}, {0, 3}});
        p.fillStroke(kBlack.shade(0.05));
        grip(p, 0, 22, 7, Rgb::hex(0x6b3f8f), false);
        p.rect(56, -2.5, 8, 5);
        p.fill(kWhite);
        p.star(70, 0, 12, 5, 5, 0);
        p.fillStroke(Rgb::hex(0xffe066));
    });
}

Shape staff() {
    return make(176, -22, 22, 50, 0, [](Pen& p) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -4);
        cairo_curve_to(cr, 50, -7, 100, -1, 150, -6);
        cairo_line_to(cr, 150, 6);
        cairo_curve_to(cr, 100, 3, 50, 7, 0, 4);
        cairo_close_path(cr);
        p.fillStroke(kWoodDark);
        cairo_new_path(cr);
        cairo_move_to(cr, 140, -6);
        cairo_curve_to(cr, 150, -24, 166, -22, 170, -12);
        p.stroke(outlineOf(kWoodDark), 6);
        cairo_new_path(cr);
        cairo_move_to(cr, 140, 6);
        cairo_curve_to(cr, 150, 24, 166, 22, 170, 12);
        p.stroke(outlineOf(kWoodDark), 6);
        p.circle(160, 0, 14);
        p.fill(kPurple.alpha(0.35));
        p.circle(160, 0, 11);
        p.fillStroke(kPurple.shade(0.25));
        p.circle(156, -4, 4);
        p.fill(kWhite.alpha(0.8));
    });
}

Shape guitar() {
    return make(150, -30, 30, 20, 0, [](Pen& p) {
        p.roundRect(0, -8, 18, 16, 3);
        p.fillStroke(kBlack);
        p.rect(16, -4, 80, 8);
        p.fillStroke(kWood);
        for (double x = 24; x < 92; x += 10) p.line(x, -4, x, 4, kSteel, 1);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 90, -10);
        cairo_curve_to(cr, 96, -30, 118, -28, 122, -18);
        cairo_curve_to(cr, 132, -30, 152, -26, 150, 0);
        cairo_curve_to(cr, 152, 26, 132, 30, 122, 18);
        cairo_curve_to(cr, 118, 28, 96, 30, 90, 10);
        cairo_close_path(cr);
        p.fillStroke(kRed);
        p.roundRect(124, -10, 8, 20, 2);
        p.fillStroke(kBlack);
        p.rect(106, -8, 6, 16);
        p.fill(kWhite);
        for (double y : {-2.5, 0.0, 2.5}) p.line(4, y, 128, y, kWhite.alpha(0.8), 0.8);
        p.circle(140, 14, 3);
        p.fill(kWhite);
    });
}

Shape fryingPan() {
    return make(118, -32, 32, 24, 0, [](Pen& p) {
        p.roundRect(0, -5, 60, 10, 5);
        p.fillStroke(kBlack.shade(0.1));
        p.circle(8, 0, 2.5);
        p.fill(kSteel);
        p.circle(86, 0, 31);
        p.fillStroke(kBlack.shade(0.1));
        p.circle(86, 0, 24);
        p.fillStroke(kBlack.shade(0.3));
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_arc(cr, 86, 0, 19, kPi * 1.1, kPi * 1.5);
        p.stroke(kWhite.alpha(0.45), 3);
    });
}

Shape wrench() {
    return make(128, -22, 22, 30, 0, [](Pen& p) {
        p.roundRect(14, -6, 94, 12, 5);
        p.fillStroke(kSteel);
        p.circle(12, 0, 13);
        p.fillStroke(kSteel);
        p.circle(12, 0, 6);
        p.fill(kBlack.alpha(0.0));
        cairo_t* cr = p.cr();
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        p.circle(12, 0, 6);
        cairo_fill(cr);
        cairo_restore(cr);
        p.circle(12, 0, 6);
        p.stroke(outlineOf(kSteel), 2.5);
        p.poly({{104, -10},
                {116, -22},
                {128, -18},
                {120, -8},
                {120, 8},
                {128, 18},
                {116, 22},
                {104, 10}});
        p.fillStroke(kSteel);
        p.roundRect(40, -3, 50, 6, 3);
        p.fill(kSteelDark);
    });
}

void chainLinks(Pen& p, double x0, double x1, double y = 0) {
    for (double x = x0; x < x1; x += 9) {
        p.ellipse(x + 4.5, y, 6, 3.5);
        p.stroke(outlineOf(kSteelDark), 4.5);
        p.ellipse(x + 4.5, y, 6, 3.5);
        p.stroke(kSteelDark, 2.2);
    }
}

Shape chainFlail() {
    return make(140, -28, 28, 20, 0, [](Pen& p) {
        shaft(p, 0, 44, 10, kWoodDark);
        grip(p, 2, 34, 11);
        chainLinks(p, 44, 104);
        spikes(p, 118, 0, 14, 9, 8, kSteel);
        p.circle(118, 0, 15);
        p.fillStroke(kBlack.shade(0.3));
        p.circle(113, -5, 4);
        p.fill(kWhite.alpha(0.35));
    });
}

Shape nunchaku() {
    return make(124, -8, 8, 24, 0, [](Pen& p) {
        p.roundRect(0, -7, 52, 14, 6);
        p.fillStroke(kBlack.shade(0.1));
        chainLinks(p, 50, 72);
        p.roundRect(72, -7, 52, 14, 6);
        p.fillStroke(kBlack.shade(0.1));
        for (double x : {6.0, 44.0, 78.0, 116.0}) {
            p.rect(x, -7, 3, 14);
            p.fill(kGold);
        }
    });
}

Shape sawBladeWeapon() {
    return make(118, -38, 38, 20, 0, [](Pen& p) {
        grip(p, 0, 44, 11, kRed.shade(-0.25));
        p.roundRect(40, -5, 40, 10, 3);
        p.fillStroke(kSteelDark);
        sawDisc(p, 80, 0, 37, 18);
    });
}

Shape paperPlane() {
    return make(90, -26, 26, 30, 0, [](Pen& p) {
        p.poly({{0, -26}, {90, 0}, {20, 2}});
        p.fillStroke(kWhite);
        p.poly({{0, 26}, {90, 0}, {20, 2}});
        p.fillStroke(kWhite.shade(-0.12));
        p.poly({{20, 2}, {90, 0}, {30, 10}});
        p.fillStroke(kWhite.shade(-0.25));
    });
}

Shape magnet() {
    return make(96, -34, 34, 20, 0, [](Pen& p) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_arc(cr, 40, 0, 34, kPi / 2, 3 * kPi / 2);
        cairo_line_to(cr, 80, -34);
        cairo_line_to(cr, 80, -14);
        cairo_line_to(cr, 40, -14);
        cairo_arc_negative(cr, 40, 0, 14, 3 * kPi / 2, kPi / 2);
        cairo_line_to(cr, 80, 14);
        cairo_line_to(cr, 80, 34);
        cairo_close_path(cr);
        p.fillStroke(kRed);
        p.rect(70, -34, 18, 20);
        p.fillStroke(kSteel);
        p.rect(70, 14, 18, 20);
        p.fillStroke(kSteel);
        cairo_new_path(cr);
        cairo_arc(cr, 40, 0, 28, kPi * 0.75, kPi * 1.25);
        p.stroke(kWhite.alpha(0.6), 2.5);
        for (double y : {-24.0, 24.0}) {
            p.line(92, y - 6, 96, y - 8, kCyan, 2);
            p.line(92, y + 6, 96, y + 8, kCyan, 2);
        }
    });
}

Shape lightningRod() {
    return make(172, -22, 22, 40, 0, [](Pen& p) {
        shaft(p, 0, 150, 8, Rgb::hex(0xc77b3a));
        grip(p, 24, 56, 9, kBlack);
        p.poly({{146, -6}, {172, 0}, {146, 6}});
        p.fillStroke(Rgb::hex(0xe29a4f));
        for (double x : {110.0, 124.0, 138.0}) {
            p.ellipse(x, 0, 3, 11);
            p.fillStroke(kSteel);
        }
        bolt(p, 158, -14, 16);
        bolt(p, 150, 14, 12);
    });
}

Shape meteorStaff() {
    return make(184, -26, 26, 50, 0, [](Pen& p) {
        shaft(p, 0, 150, 9, Rgb::hex(0x4a3b5c));
        grip(p, 34, 64, 10, kGold.shade(-0.3));
        flame(p, 186, 0, -44, 26);
        p.circle(158, 0, 16);
        p.fillStroke(Rgb::hex(0x7a4a3a));
        p.circle(153, -5, 4);
        p.fill(Rgb::hex(0x5a3228));
        p.circle(163, 5, 3);
        p.fill(Rgb::hex(0x5a3228));
        p.circle(162, -6, 2.5);
        p.fill(Rgb::hex(0xffb347));
        p.roundRect(138, -12, 8, 24, 3);
        p.fillStroke(kGold);
    });
}

Shape soundCannon() {
    return make(150, -34, 34, 40, 10, [](Pen& p) {
        p.roundRect(0, -6, 20, 12, 4);
        p.fillStroke(kGold);
        p.rect(18, -5, 70, 10);
        p.fillStroke(kGold);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 86, -6);
        cairo_curve_to(cr, 120, -8, 134, -20, 148, -34);
        cairo_line_to(cr, 148, 34);
        cairo_curve_to(cr, 134, 20, 120, 8, 86, 6);
        cairo_close_path(cr);
        p.fillStroke(kGold);
        p.ellipse(148, 0, 6, 34);
        p.fillStroke(kGold.shade(-0.3));
        for (double x : {40.0, 56.0, 72.0}) {
            p.roundRect(x, -14, 7, 10, 2);
            p.fillStroke(kGold.shade(0.2));
        }
        p.poly({{30, 5}, {44, 5}, {40, 18}, {30, 18}});
        p.fillStroke(kBlack.shade(0.2));
        shine(p, 22, -2, 84, -2, 2);
    });
}

Shape doubleBlade() {
    return make(196, -10, 10, 98, 0, [](Pen& p) {
        p.roundRect(58, -5, 80, 10, 4);
        p.fillStroke(kBlack.shade(0.1));
        grip(p, 80, 116, 9, kRed.shade(-0.2));
        for (int side : {-1, 1}) {
            p.save();
            if (side < 0) {
                p.translate(196, 0);
                p.scale(-1, 1);
            }
            p.roundRect(134, -9, 6, 18, 2);
            p.fillStroke(kGold);
            straightBlade(p, 140, 196, 6, 14);
            p.restore();
        }
    });
}

// Head pieces: drawn upright, centred on x = 40, sitting on the head at y = 0.
Shape helmetSpike() {
    return make(80, -74, 4, 40, 0, [](Pen& p) {
        p.poly({{34, -40}, {40, -74}, {46, -40}});
        p.fillStroke(kSteel);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_arc(cr, 40, 0, 36, kPi, 2 * kPi);
        cairo_close_path(cr);
        p.fillStroke(kSteelDark);
        p.rect(2, -6, 76, 9);
        p.fillStroke(kSteel);
        for (double x = 10; x < 76; x += 12) {
            p.circle(x, -1.5, 2);
            p.fill(kSteelDark.shade(-0.3));
        }
        shine(p, 20, -22, 30, -30, 3);
    });
}

Shape horn() {
    return make(80, -80, 4, 40, 0, [](Pen& p) {
        p.poly({{26, 0}, {54, 0}, {44, -80}});
        p.fillStroke(Rgb::hex(0xf3e6c8));
        for (int i = 1; i < 6; ++i) {
            const double t = i / 6.0;
            const double y = -80 * t;
            const double half = 14 * (1 - t);
            p.line(40 - half + 4 * t, y + 3, 40 + half + 4 * t, y - 3, Rgb::hex(0xc9b27f), 2);
        }
        p.roundRect(20, -6, 40, 10, 4);
        p.fillStroke(kGold);
    });
}

Shape haloSaw() {
    return make(100, -50, 4, 50, 0, [](Pen& p) {
        p.line(50, 0, 50, -20, kSteelDark, 4);
        p.save();
        p.translate(50, -34);
        p.scale(1, 0.38);
        sawDisc(p, 0, 0, 48, 24, kGold.shade(0.2));
        p.restore();
        p.ellipse(50, -34, 50, 22);
        p.stroke(kGold.alpha(0.35), 4);
    });
}

Shape laserVisor() {
    return make(96, -24, 6, 48, 0, [](Pen& p) {
        p.roundRect(0, -20, 96, 22, 10);
        p.fillStroke(kBlack.shade(0.15));
        p.roundRect(12, -16, 72, 12, 6);
        p.fill(kRed);
        p.roundRect(14, -15, 40, 4, 2);
        p.fill(kWhite.alpha(0.6));
        p.circle(88, -9, 6);
        p.fillStroke(kSteel);
        p.circle(88, -9, 3);
        p.fill(kRed.shade(0.3));
    });
}

Shape crownBlades() {
    return make(90, -66, 4, 45, 0, [](Pen& p) {
        for (int i = 0; i < 5; ++i) {
            const double x = 13 + i * 16;
            const double h = i == 2 ? 66 : (i % 2 ? 50 : 40);
            p.poly({{x - 6, -16}, {x, -h}, {x + 6, -16}});
            p.fillStroke(kSteel);
        }
        p.poly({{4, 2}, {86, 2}, {84, -22}, {6, -22}});
        p.fillStroke(kGold);
        for (double x : {20.0, 45.0, 70.0}) {
            p.circle(x, -10, 4.5);
            p.fillStroke(x == 45 ? kRed : kBlue);
        }
    });
}

// Leg pieces: centred on x = 0, ankle at y = -34 (the pivot), toe towards +x.
Shape bootShape(std::function<void(Pen&)> extra, double length = 110, double top = -40,
                double bottom = 30, double before = -20) {
    Shape s;
    s.length = length;
    s.top = top;
    s.bottom = bottom;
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

Shape bootBlade() {
    return bootShape(
        [](Pen& p) {
            p.poly({{20, 10}, {84, 14}, {20, 20}});
            p.fillStroke(kSteel);
            shine(p, 26, 13, 70, 14);
            boot(p, kBlack.shade(0.2));
        },
        108);
}

Shape spikedBoot() {
    return bootShape(
        [](Pen& p) {
            for (double x = -12; x < 40; x += 10) {
                p.poly({{x, 20}, {x + 4, 30}, {x + 8, 20}});
                p.fillStroke(kSteel);
            }
            for (double y : {-20.0, -6.0}) {
                p.poly({{13, y - 4}, {22, y}, {13, y + 4}});
                p.fillStroke(kSteel);
            }
            boot(p, kWoodDark);
            p.poly({{34, 6}, {40, 14}, {40, 20}, {48, 14}});
            p.fillStroke(kSteel);
        },
        90, -40, 32);
}

Shape rocketBoot() {
    return bootShape(
        [](Pen& p) {
            flame(p, -22, 6, 40, 16, 135);
            p.roundRect(-30, -22, 14, 32, 5);
            p.fillStroke(kSteelDark);
            boot(p, kRed);
            p.rect(-13, -10, 26, 6);
            p.fill(kGold);
        },
        90, -40, 46, -50);
}

Shape kneeSaw() {
    return make(84, -44, 40, 42, -34, [](Pen& p) {
        p.roundRect(28, -44, 28, 20, 5);
        p.fillStroke(kBlack.shade(0.2));
        p.line(42, -30, 42, -4, kSteelDark, 6);
        sawDisc(p, 42, 0, 38, 16);
    });
}

Shape iceSkate() {
    return bootShape(
        [](Pen& p) {
            p.rect(-8, 20, 4, 10);
            p.fillStroke(kSteelDark);
            p.rect(28, 20, 4, 10);
            p.fillStroke(kSteelDark);
            p.poly({{-18, 28}, {44, 28}, {52, 24}, {50, 32}, {-18, 32}});
            p.fillStroke(kSteel);
            boot(p, kWhite, 4);
            for (double y = -28; y < 0; y += 7) p.line(-4, y, 6, y + 3, kRed, 1.6);
        },
        96, -40, 36);
}

struct Entry {
    const char* asset;
    Slot slot;
    unsigned tint;
    Shape (*shape)();
    enum { Grip, Same, Short, None } clone;
};

const Entry kEntries[] = {
    {"sword", Slot::Hands, 0x5b8bd6, sword, Entry::Short},
    {"katana", Slot::Hands, 0x4a4f7a, katana, Entry::Short},
    {"axe", Slot::Hands, 0x9c6b3a, axe, Entry::Short},
    {"battleaxe", Slot::Hands, 0x7a4a2e, battleaxe, Entry::Grip},
    {"hammer", Slot::Hands, 0x8a5a3c, hammer, Entry::Grip},
    {"warhammer", Slot::Hands, 0x4f4a5a, warhammer, Entry::Grip},
    {"mace", Slot::Hands, 0x5f5868, mace, Entry::Short},
    {"spear", Slot::Hands, 0xa8433a, spear, Entry::Grip},
    {"trident", Slot::Hands, 0x2f8f8a, trident, Entry::Grip},
    {"scythe", Slot::Hands, 0x3d3347, scythe, Entry::Grip},
    {"dagger", Slot::Hands, 0x55606e, dagger, Entry::Same},
    {"machete", Slot::Hands, 0x5b7a3a, machete, Entry::Same},
    {"club", Slot::Hands, 0x8a6a3a, club, Entry::Grip},
    {"bat", Slot::Hands, 0x3550a8, bat, Entry::Grip},
    {"lightsaber", Slot::Hands, 0x1f3550, lightsaber, Entry::Short},
    {"pickaxe", Slot::Hands, 0x6a6f78, pickaxe, Entry::Grip},
    {"sickle", Slot::Hands, 0x6b8a3a, sickle, Entry::Same},
    {"halberd", Slot::Hands, 0x7a5a2a, halberd, Entry::Grip},
    {"shield", Slot::Hands, 0xa8433a, shield, Entry::Grip},
    {"pistol", Slot::Hands, 0x4a4a55, pistol, Entry::Same},
    {"shotgun", Slot::Hands, 0x7a5030, shotgun, Entry::Grip},
    {"rifle", Slot::Hands, 0x4d5a3a, rifle, Entry::Grip},
    {"minigun", Slot::Hands, 0x5d6670, minigun, Entry::Grip},
    {"bazooka", Slot::Hands, 0x5f7c3c, bazooka, Entry::Grip},
    {"grenade_launcher", Slot::Hands, 0x556b2f, grenadeLauncher, Entry::Grip},
    {"laser_gun", Slot::Hands, 0x2aa3b8, laserGun, Entry::Same},
    {"bow", Slot::Hands, 0x8a6a3a, bow, Entry::Grip},
    {"crossbow", Slot::Hands, 0x6a5a4a, crossbow, Entry::Grip},
    {"boomerang", Slot::Hands, 0xc7783a, boomerang, Entry::Same},
    {"shuriken", Slot::Hands, 0x3a3f4a, shuriken, Entry::Same},
    {"chainsaw", Slot::Hands, 0xd9782a, chainsaw, Entry::Grip},
    {"flamethrower", Slot::Hands, 0xc9452c, flamethrower, Entry::Grip},
    {"wand", Slot::Hands, 0x7a4aa8, wand, Entry::Same},
    {"staff", Slot::Hands, 0x6b3f8f, staff, Entry::Grip},
    {"guitar", Slot::Hands, 0xb8332a, guitar, Entry::Grip},
    {"frying_pan", Slot::Hands, 0x4a4750, fryingPan, Entry::Grip},
    {"wrench", Slot::Hands, 0x6a7580, wrench, Entry::Same},
    {"chain_flail", Slot::Hands, 0x5a5060, chainFlail, Entry::Grip},
    {"nunchaku", Slot::Hands, 0xb89a3a, nunchaku, Entry::Grip},
    {"saw_blade", Slot::Hands, 0x8a3a3a, sawBladeWeapon, Entry::Grip},
    {"paper_plane", Slot::Hands, 0x4a90d9, paperPlane, Entry::Same},
    {"magnet", Slot::Hands, 0xb83a3a, magnet, Entry::Grip},
    {"lightning_rod", Slot::Hands, 0x3a4a8a, lightningRod, Entry::Grip},
    {"meteor_staff", Slot::Hands, 0xa84a2a, meteorStaff, Entry::Grip},
    {"sound_cannon", Slot::Hands, 0xc99a2a, soundCannon, Entry::Grip},
    {"double_blade", Slot::Hands, 0x8a2f3a, doubleBlade, Entry::Grip},
    {"helmet_spike", Slot::Head, 0x6a7580, helmetSpike, Entry::None},
    {"horn", Slot::Head, 0xc9a86a, horn, Entry::None},
    {"halo_saw", Slot::Head, 0xd9a82a, haloSaw, Entry::None},
    {"laser_visor", Slot::Head, 0xa8332a, laserVisor, Entry::None},
    {"crown_blades", Slot::Head, 0xc99a2a, crownBlades, Entry::None},
    {"boot_blade", Slot::Legs, 0x4a4f5a, bootBlade, Entry::None},
    {"spiked_boot", Slot::Legs, 0x7a502b, spikedBoot, Entry::None},
    {"rocket_boot", Slot::Legs, 0xb8332a, rocketBoot, Entry::None},
    {"knee_saw", Slot::Legs, 0x5a5f6a, kneeSaw, Entry::None},
    {"ice_skate", Slot::Legs, 0x4aa8d9, iceSkate, Entry::None},
};

// ---- framing --------------------------------------------------------------------------

constexpr double kPad = 4;

Sprite held(const std::string& name, const Shape& s) {
    Sprite out;
    out.name = name;
    out.width = static_cast<int>(std::ceil(s.length + 2 * kPad));
    out.height = static_cast<int>(std::ceil(s.bottom - s.top + 2 * kPad));
    out.pivotX = (s.gripX + kPad) / out.width;
    out.pivotY = (s.gripY - s.top + kPad) / out.height;
    out.draw = [s](Pen& p) {
        p.translate(kPad, kPad - s.top);
        s.draw(p);
    };
    return out;
}

// The weapon turned to point up and to the right, scaled to fill `fill` of a square.
void diagonal(Pen& p, const Shape& s, double size, double fill, bool upright) {
    const double angle = upright ? 0 : -40;
    const double a = angle * kPi / 180;
    const double w = s.length, h = s.bottom - s.top;
    const double bw = std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a));
    const double bh = std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a));
    const double k = size * fill / std::max(bw, bh);
    p.save();
    p.translate(size / 2, size / 2);
    p.scale(k, k);
    p.rotate(angle);
    p.translate(-w / 2, -(s.top + s.bottom) / 2);
    p.setOutline(2.5 * std::max(1.0, 1.4 / k));
    s.draw(p);
    p.setOutline(2.5);
    p.restore();
}

Sprite button(const std::string& name, const WeaponArt& w) {
    Sprite out;
    out.name = name;
    out.width = out.height = 128;
    out.draw = [w](Pen& p) {
        p.roundRect(4, 4, 120, 120, 18);
        p.fillGradient(w.tint.shade(0.35), w.tint.shade(-0.15), 4, 124);
        p.roundRect(4, 4, 120, 120, 18);
        p.stroke(outlineOf(w.tint), 4);
        p.roundRect(10, 10, 108, 54, 14);
        p.fill(kWhite.alpha(0.12));
        diagonal(p, w.shape, 128, 0.8, w.slot != Slot::Hands);
    };
    return out;
}

Sprite store(const std::string& name, const WeaponArt& w) {
    Sprite out;
    out.name = name;
    out.width = out.height = 320;
    out.draw = [w](Pen& p) {
        p.circle(160, 160, 150);
        p.fillRadial(w.tint.shade(0.55).alpha(0.9), w.tint.alpha(0.0), 160, 160, 150);
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(160, 160);
            p.rotate(i * 30);
            p.poly({{0, 0}, {150, -14}, {150, 14}});
            p.fill(kWhite.alpha(0.08));
            p.restore();
        }
        diagonal(p, w.shape, 320, 0.86, w.slot != Slot::Hands);
    };
    return out;
}

}  // namespace

const std::vector<std::string>& weaponAssetNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : kEntries) n.push_back(e.asset);
        return n;
    }();
    return names;
}

void addWeapons(Registry& out, const CatalogueHints& hints) {
    std::set<std::string> known;
    for (const Entry& e : kEntries) {
        WeaponArt w;
        w.asset = e.asset;
        w.slot = e.slot;
        w.tint = Rgb::hex(e.tint);
        w.shape = e.shape();
        switch (e.clone) {
            case Entry::Same:
                w.clone = w.shape;
                break;
            case Entry::Short:
                w.clone = scaled(w.shape, 0.7);
                break;
            case Entry::Grip:
            case Entry::None:
                w.clone = gripPiece();
                break;
        }
        const std::string base = std::string("weapons/") + e.asset;
        out.push_back(held(base + "_held", w.shape));
        out.push_back(button(base + "_button", w));
        out.push_back(store(base + "_store", w));
        out.push_back(held(base + "_clone", w.clone));
        known.insert(e.asset);
    }
    for (const std::string& asset : hints.weaponAssets)
        if (!known.count(asset))
            std::fprintf(stderr,
                         "art: the catalogue names weapon asset \"%s\", which has no drawing\n",
                         asset.c_str());
}

}  // namespace art
