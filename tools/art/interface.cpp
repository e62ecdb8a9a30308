// Interface pictures: coins, stars, level faces, nine-slice buttons, panels and tabs, the
// joysticks; the icons and the prize pictures come from icons.cpp and rewards.cpp.
#include <tuple>

#include "tools/art/ui_pieces.h"

namespace art {

using namespace ui;

namespace {

/// The home and pause screens: the home scenery, the title, the switches of the settings
/// and the dimmer behind the pause menu.
void addHomePieces(Registry& out) {
    // Layers are painted from far to near, each covering the lower part of the one before, so
    // their order matters.
    out.push_back(sprite("ui/home_backdrop", 512, 288, [](Pen& p) {
        p.rect(0, 0, 512, 288);
        // The gradient ends at 200 because the hills cover everything from there down.
        p.fillGradient(Rgb::hex(0x6fb6f0), Rgb::hex(0xd9f0ff), 0, 200);
        p.circle(400, 64, 34);
        p.fillRadial(Rgb::hex(0xfff6c0), Rgb::hex(0xffd75a, 0.6), 400, 64, 34);
        // Only the first entry spells out its type; the braces after it take theirs from it.
        for (const auto& [x, y, r] : {std::tuple{90.0, 58.0, 22.0}, {300.0, 40.0, 16.0}}) {
            p.ellipse(x, y, r * 2.2, r);
            p.fill(kWhite.alpha(0.8));
        }
        p.poly({{0, 200}, {90, 150}, {170, 184}, {260, 140}, {360, 180}, {440, 150}, {512, 176},
                {512, 288}, {0, 288}});
        p.fill(Rgb::hex(0x6aa85a));
        p.rect(0, 222, 512, 66);
        p.fillGradient(Rgb::hex(0x8d6a45), Rgb::hex(0x5a3f27), 222, 288);
        // The grass runs to y 226, 4 past the top of the earth at 222, so no hills show between
        // them.
        p.rect(0, 216, 512, 10);
        p.fill(Rgb::hex(0x5aa546));
        // Two stick fighters squaring up in the distance.
        for (int side : {-1, 1}) {
            // The fighters stand at x 210 and 302. Their feet end at y 216, the top of the grass.
            const double x = 256 + side * 46.0;
            const Rgb ink = kDark.alpha(0.75);
            p.circle(x, 160, 9);
            p.fill(ink);
            p.line(x, 169, x, 196, ink, 5);
            p.line(x, 196, x - 8, 216, ink, 5);
            p.line(x, 196, x + 8, 216, ink, 5);
            // Subtracting side * 18 points the raised arm at the opponent: 210 + 18 = 228 on the
            // left, 302 - 18 = 284 on the right.
            p.line(x, 176, x - side * 18.0, 168, ink, 5);
            p.line(x, 176, x + side * 10.0, 190, ink, 5);
        }
    }));
    Sprite logo = sprite("ui/logo", 512, 160, [](Pen& p) {
        slab(p, 512, 160, 40, Rgb::hex(0xe0483a), 6);
        // The shadow is the same word, 2 to the right and 4 lower, and must be drawn before the
        // white one.
        p.text("RAGBRAWL", 258, 104, 68, kDark.alpha(0.6));
        p.text("RAGBRAWL", 256, 100, 68, kWhite);
    });
    // push_back stores a copy, so the border has to be set before it. The same holds for the other
    // sprites below that are given a border.
    logo.border = {48, 48, 48, 48};
    out.push_back(logo);
    for (const auto& [name, on] : {std::pair{"ui/toggle_on", true}, {"ui/toggle_off", false}}) {
        // The routine runs after this loop has ended, so it captures its own copy of the state by
        // value.
        const bool lit = on;
        out.push_back(sprite(name, 160, 80, [lit](Pen& p) {
            p.roundRect(4, 8, 152, 64, 32);
            p.fillStroke(lit ? Rgb::hex(0x4caf3c) : Rgb::hex(0x8a8f99), kDark);
            // The label takes the side the knob leaves free: at 120 the knob covers x 92 to 148,
            // so ON sits at 58.
            p.text(lit ? "ON" : "OFF", lit ? 58 : 104, 52, 26, kWhite);
            const double knob = lit ? 120 : 40;
            p.circle(knob, 40, 28);
            p.fillGradient(kWhite, Rgb::hex(0xc8d2dc), 12, 68);
            p.circle(knob, 40, 28);
            p.stroke(kDark, 4);
        }));
    }
    // A single flat colour can be stretched to any size without showing it, so 4 by 4 is enough.
    out.push_back(sprite("ui/dim", 4, 4, [](Pen& p) {
        p.rect(0, 0, 4, 4);
        p.fill(kDark.alpha(0.6));
    }));
}

}  // namespace

// Adds this file's sprites first, then the home pieces, the icons and the rewards. That order
// carries through to the manifest and the contact sheet. The hints are only passed on to
// addRewards.
void addInterface(Registry& out, const CatalogueHints& hints) {
    out.push_back(sprite("ui/white", 4, 4, [](Pen& p) {
        p.rect(0, 0, 4, 4);
        p.fill(kWhite);
    }));
    out.push_back(sprite("ui/placeholder", 64, 64, [](Pen& p) {
        for (int y = 0; y < 64; y += 16)
            for (int x = 0; x < 64; x += 16) {
                p.rect(x, y, 16, 16);
                // Squares alternate by the parity of column plus row: (0, 0) gives 0 and is dark,
                // (16, 0) gives 1 and is magenta.
                p.fill(((x + y) / 16) % 2 ? Rgb::hex(0xff00ff) : Rgb::hex(0x202020));
            }
        p.text("?", 32, 44, 36, kWhite);
    }));
    out.push_back(sprite("ui/coin", 64, 64, [](Pen& p) { coin(p, 32, 32, 29); }));
    out.push_back(sprite("ui/star_gold", 96, 96, [](Pen& p) { starShape(p, 48, 50, 44, kGold); }));
    // Centre and size match the gold star, so swapping one for the other does not shift the
    // picture.
    out.push_back(sprite("ui/star_silver", 96, 96,
                         [](Pen& p) { starShape(p, 48, 50, 44, Rgb::hex(0x9aa6b2)); }));

    // The kind picks the extra mark: 0 a padlock, 2 a glow painted beneath the slab, 3 a tick.
    // Kind 1 matches no test and leaves the plain slab. Colour and kind are captured by value
    // because the drawing happens after this helper has returned.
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
    // The border must hold the corners whole, or stretching would distort them. The outer curve
    // ends at 3 + 30 = 33 and the inner one at 12 + 22 = 34, both within 40.
    panel.border = {40, 40, 40, 40};
    out.push_back(panel);
    Sprite border = sprite("ui/border", 128, 128, [](Pen& p) {
        p.roundRect(4, 4, 120, 120, 24);
        p.strokeTwice(Rgb::hex(0x6b4a2a), 8, kGold, 4);
    });
    border.border = {32, 32, 32, 32};
    out.push_back(border);
    Sprite barBack = sprite("ui/bar_back", 64, 24, [](Pen& p) {
        p.roundRect(2, 2, 60, 20, 10);
        p.fillStroke(Rgb::hex(0x2b2a33, 0.85), Rgb::hex(0x141318));
    });
    // The rounded ends take 2 + 10 = 12 at each side. Above and below it is 11, because 12 twice
    // would use up all 24 rows and leave none to stretch.
    barBack.border = {12, 11, 12, 11};
    out.push_back(barBack);
    Sprite barFill = sprite("ui/bar_fill", 64, 24, [](Pen& p) {
        // The fill is inset by 4 and the back by 2, so at equal size a rim of 2 stays visible
        // around the fill.
        p.roundRect(4, 4, 56, 16, 8);
        p.fillGradient(kWhite, Rgb::hex(0xc8c8c8), 4, 20);
        p.roundRect(8, 6, 48, 5, 2.5);
        p.fill(kWhite.alpha(0.7));
    });
    // These borders equal those of the back, so both pieces stretch alike and stay aligned.
    barFill.border = {12, 11, 12, 11};
    out.push_back(barFill);
    out.push_back(sprite("ui/joystick_base", 256, 256, [](Pen& p) {
        p.circle(128, 128, 120);
        p.fillStroke(Rgb::hex(0x2b2a33, 0.35), kWhite.alpha(0.7));
        p.circle(128, 128, 84);
        p.stroke(kWhite.alpha(0.25), 3);
        for (int i = 0; i < 4; ++i) {
            p.save();
            // Moving the origin to the middle first makes the rotation turn around the middle. One
            // arrowhead, drawn pointing right, then serves all four directions; save and restore
            // keep the turns from adding up.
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

    // Menu and store pieces.
    Sprite select = sprite("ui/select_border", 128, 128, [](Pen& p) {
        p.roundRect(4, 4, 120, 120, 22);
        p.strokeTwice(Rgb::hex(0x2b2a33), 10, Rgb::hex(0x7ef05a), 5);
    });
    select.border = {30, 30, 30, 30};
    out.push_back(select);
    for (const auto& [name, colour] :
         {std::pair{"ui/tab", 0x8a7a9a}, {"ui/tab_active", 0xf5a623}}) {
        // The colour is turned into an Rgb and held by value in the capture, since the loop
        // variables are gone by drawing time.
        Sprite tab = sprite(name, 128, 64, [c = Rgb::hex(colour)](Pen& p) {
            // The shape reaches y 83 in a picture 64 high, so its lower round corners are cut off
            // and the tab ends flat at the bottom.
            p.roundRect(3, 3, 122, 80, 20);
            p.fill(outlineOf(c));
            // Moving in by 4 and reducing the radius by 4 as well keeps the outline equally wide
            // around the corners.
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
            // Subtracting side * 44 runs each tail inwards from its own edge, to x 44 and 212. The
            // last point, 16 in, cuts the notch.
            p.poly({{x, 24},
                    {x - side * 44.0, 24},
                    {x - side * 44.0, 76},
                    {x, 76},
                    {x - side * 16.0, 50}});
            p.fillStroke(red.shade(-0.25));
        }
        // The band starts at x 28 and is drawn after the tails, so it hides their inner 16.
        p.roundRect(28, 8, 200, 56, 8);
        p.fillStroke(red);
        p.rect(34, 14, 188, 10);
        p.fill(kWhite.alpha(0.25));
    });
    // At 48 the sides hold the whole tail (44) and the band's corner (36). The band fills y 8 to
    // 64, which is what 8 above and 16 below leave.
    ribbon.border = {48, 8, 48, 16};
    out.push_back(ribbon);

    // Screen pieces: the backdrop behind a menu screen, a list row, a counter pill.
    out.push_back(sprite("ui/backdrop", 256, 256, [](Pen& p) {
        p.rect(0, 0, 256, 256);
        p.fillGradient(Rgb::hex(0x4a8fd8), Rgb::hex(0x23407a), 0, 256);
        p.circle(128, 96, 150);
        // The glow fades to zero alpha at the circle's own radius, so the circle shows no edge.
        p.fillRadial(kWhite.alpha(0.22), kWhite.alpha(0), 128, 96, 150);
        for (int i = 0; i < 6; ++i) {
            p.save();
            p.translate(128, 300);
            // The six rays turn to -75, -45, -15, 15, 45 and 75 degrees, evenly about the
            // vertical. Their shared origin at y 300 lies below the picture, so the meeting point
            // is out of sight.
            p.rotate(-75 + 30 * i);
            p.poly({{-14, 0}, {14, 0}, {0, -420}});
            p.fill(kWhite.alpha(0.05));
            p.restore();
        }
    }));
    Sprite row = sprite("ui/quest_row", 128, 96, [](Pen& p) {
        // The shadow ends at y 93 and the card at 89, which leaves 4 of it showing beneath the
        // card.
        p.roundRect(3, 5, 122, 88, 22);
        p.fill(Rgb::hex(0x6b4a2a, 0.35));
        p.roundRect(3, 3, 122, 86, 22);
        p.fillGradient(Rgb::hex(0xfffaf0), Rgb::hex(0xf4e2bd), 3, 89);
        p.roundRect(3, 3, 122, 86, 22);
        p.stroke(Rgb::hex(0xc79a5a), 4);
    });
    row.border = {30, 30, 30, 30};
    out.push_back(row);
    Sprite counter = sprite("ui/counter", 96, 64, [](Pen& p) {
        // A radius of 29 is half the height of 58, which makes both ends full half circles.
        p.roundRect(3, 3, 90, 58, 29);
        p.fillGradient(Rgb::hex(0x3a3946), Rgb::hex(0x1f1e27), 3, 61);
        p.roundRect(3, 3, 90, 58, 29);
        p.stroke(kGold.shade(-0.2), 4);
        p.roundRect(12, 8, 72, 12, 6);
        p.fill(kWhite.alpha(0.12));
    });
    // The round ends finish at 3 + 29 = 32. Above and below, 31 keeps 2 of the 64 rows free to
    // stretch.
    counter.border = {32, 31, 32, 31};
    out.push_back(counter);
    // The tick is placed in proportion to the size passed in: for 96 it centres on 48, 53.76 with
    // a size of 48.
    out.push_back(badge("ui/done", 96, 0x4caf3c,
                        [](Pen& p, double s) { check(p, s / 2, s * 0.56, s * 0.5, kWhite); }));
    addHomePieces(out);
    addIcons(out);
    addRewards(out, hints);
}

}  // namespace art
