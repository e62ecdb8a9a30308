// Icon glyphs for menus, the battle and the stores.
#include <cmath>
#include <vector>

#include "tools/art/ui_pieces.h"

namespace art::ui {

// Each entry pairs a name with a drawing routine; nothing is painted here, since the routine runs
// only when the finished list is rendered. The names must stay unique across the whole registry,
// because main stops the run when two pictures share one.
void addIcons(Registry& out) {
    out.push_back(glyph("ui/icon_pause", [](Pen& p) {
        // The two bars cover x 24 to 42 and 54 to 72, mirrored about 48 with a gap of 12.
        p.roundRect(24, 18, 18, 60, 5);
        glyphFill(p);
        p.roundRect(54, 18, 18, 60, 5);
        glyphFill(p);
    }));
    out.push_back(glyph("ui/icon_home", [](Pen& p) {
        // The doorway is a notch in the outline, x 38 to 58 and y 60 to 82, so no second shape has
        // to be cut out of the house.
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
    // The angles run from 36 to 315 degrees, which leaves 81 degrees of the circle open.
    out.push_back(
        glyph("ui/icon_reload", [](Pen& p) { arrowArc(p, 48, 50, 28, kPi * 0.2, kPi * 1.75); }));
    out.push_back(glyph("ui/icon_sound", [](Pen& p) {
        p.poly({{12, 36}, {30, 36}, {52, 16}, {52, 80}, {30, 60}, {12, 60}});
        glyphFill(p);
        for (double r : {18.0, 32.0}) {
            // cairo_arc draws a line from the current point if there is one, so the path is
            // emptied before each arc.
            cairo_new_path(p.cr());
            cairo_arc(p.cr(), 52, 48, r, -kPi / 4, kPi / 4);
            p.stroke(kDark, 12);
            // The arc is traced afresh for the white pass, so the result does not depend on what
            // the dark stroke leaves of the path. White 5 over dark 12 shows a rim of 3.5 on
            // either side.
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
            // The zigzags start at x 20 and 76. Multiplying the offsets by side as well mirrors
            // them, so the bends point away from the phone, at 14 and 82.
            const double x = 48 + side * 28;
            p.poly({{x, 28}, {x + side * 6, 38}, {x, 48}, {x + side * 6, 58}, {x, 68}}, false);
            p.strokeTwice(kDark, 10, kWhite, 4);
        }
    }));
    out.push_back(glyph("ui/icon_video", [](Pen& p) {
        p.roundRect(8, 26, 56, 44, 8);
        glyphFill(p);
        // The lens begins at x 64, exactly where the body ends (8 + 56), so the two read as one
        // camera.
        p.poly({{64, 42}, {88, 28}, {88, 68}, {64, 54}});
        glyphFill(p);
        p.poly({{28, 36}, {46, 48}, {28, 60}});
        p.fill(Rgb::hex(0xe0483a));
    }));
    out.push_back(glyph("ui/icon_close", [](Pen& p) {
        // Both dark strokes go down before either white one. Finishing one diagonal at a time
        // would let the second dark stroke cut across the first white one.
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
            // Points go in pairs: i 0 and 1 lie at radius 40, 2 and 3 at 30, then 40 again. The 32
            // points thus make eight teeth.
            const double r = (i / 2) % 2 ? 30 : 40;
            gear.push_back({48 + r * std::cos(a), 48 + r * std::sin(a)});
        }
        p.poly(gear);
        glyphFill(p);
        // The hub is a dark disc painted on top, not a hole, so whatever lies behind the icon does
        // not show through it.
        p.circle(48, 48, 12);
        p.fillStroke(kDark, kDark);
    }));
    out.push_back(glyph("ui/icon_lock", [](Pen& p) { padlock(p, 48, 44, 70); }));
    out.push_back(glyph("ui/icon_check", [](Pen& p) { check(p, 48, 50, 56, kWhite); }));
    out.push_back(glyph("ui/icon_plus", [](Pen& p) {
        // One outline of twelve corners, rather than two crossed bars, keeps the outline from
        // running through the middle.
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
        // A reach of 14 is less than the white star's inner radius of 16, so the gold star stays
        // inside it.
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
        // The lid is 4 wider than the box on each side and covers its top edge, so it has to
        // follow the box. The ribbon comes after both because it crosses them.
        p.roundRect(10, 28, 76, 16, 4);
        p.fillStroke(Rgb::hex(0xe0483a), kDark);
        p.rect(42, 28, 12, 56);
        p.fillStroke(kGold, kDark);
        p.ellipse(36, 22, 12, 8);
        p.stroke(kDark, 8);
        p.ellipse(60, 22, 12, 8);
        p.stroke(kDark, 8);
    }));

    out.push_back(glyph("ui/icon_shop", [](Pen& p) {
        p.roundRect(18, 34, 60, 50, 8);
        glyphFill(p);
        cairo_new_path(p.cr());
        // With y growing downwards, pi to 2 pi is the upper half of the circle. The handle's ends
        // rest on the bag's top edge at y 34.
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
        // The dark disc is 6 larger in radius than the wedges, which leaves a rim around them.
        p.circle(48, 52, 38);
        p.fill(kDark);
        for (int k = 0; k < 8; ++k) {
            cairo_new_path(p.cr());
            // Starting at the centre makes cairo_arc add the first straight side; closing the path
            // adds the other.
            cairo_move_to(p.cr(), 48, 52);
            cairo_arc(p.cr(), 48, 52, 32, k * kPi / 4, (k + 1) * kPi / 4);
            cairo_close_path(p.cr());
            // Four colours over eight wedges give opposite wedges, such as 1 and 5, the same
            // colour, and neighbours differ all the way round.
            p.fillStroke(colours[k % 4], kWhite);
        }
        // The pointer comes last because its tip at y 22 overlaps the wedges, whose top is at y
        // 20.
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
        // Together these two steps map x to 96 - x. The middle at 48 stays put, so the second
        // sword is a mirror image crossing the first. Scaling before translating would throw it
        // off the picture.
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
}

}  // namespace art::ui
