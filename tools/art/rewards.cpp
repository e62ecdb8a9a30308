// The prize wheel and its pointer, power-up pictures and quest icons.
#include <cmath>

#include "tools/art/ui_pieces.h"

namespace art::ui {

// Appends the wheel, its pointer and the round power-up and quest badges to the registry, in a
// fixed order. Nothing is painted here: the entries store lambdas that paint later, when given a
// Pen. Badge lambdas receive the side length s and place their shapes as fractions of it, measured
// from the top-left corner, over the disc that badge has already painted. Only the wheel depends
// on the hints.
void addRewards(Registry& out, const CatalogueHints& hints) {
    // The coin map is copied into the lambda, so the drawing does not need hints to outlive this
    // call.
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
    // The pivot is a fraction of the height, so this hinges the pointer on its disc's centre at y
    // = 28, about 0.29. Change both together and keep the 28.0, since two integers would divide to
    // 0.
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
        // Smaller, 2 pixels lower and drawn second, so the first shield stays visible as a pale
        // rim.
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
        p.strokeTwice(kDark, 7, kWhite, 3.5);
        for (int i = 0; i < 4; ++i) {
            // Quarter turns. At s = 96 a tick runs from 13.4 to 38.4 pixels out, crossing the ring
            // at 26.9 and stopping short of the centre dot.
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
            // Starting at the centre makes cairo_arc join it with a straight line, which gives a
            // wedge.
            cairo_move_to(p.cr(), c, c + 3);
            cairo_arc(p.cr(), c, c + 3, s * 0.3, k * kPi / 4, (k + 1) * kPi / 4);
            cairo_close_path(p.cr());
            // Opposite wedges share a colour and neighbours differ, also where wedge 7 meets wedge
            // 0.
            p.fillStroke(colours[k % 4], kWhite);
        }
        p.circle(c, c + 3, s * 0.3);
        p.stroke(kDark, 3);
        // At s = 96 the tip is at y = 25 and the wheel's top at y = 22.2, so the pointer has to
        // come last to lie over the rim.
        p.poly({{c - 6, s * 0.12}, {c + 6, s * 0.12}, {c, s * 0.26}});
        p.fillStroke(kWhite, kDark);
    }));
}

}  // namespace art::ui
