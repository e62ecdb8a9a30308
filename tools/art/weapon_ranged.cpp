// Guns, bows and thrown weapons.
#include <cmath>

#include "tools/art/weapon_shape.h"

namespace art::weapon {

// Builds guns, bows and thrown weapons as Shape values through make, in side view with y growing
// downwards. Each callback paints from back to front, so bodies and fittings cover the rough ends
// of the parts beneath them. The guns' grip points have a positive y because the hand sits below
// the barrel, while pieces such as the bow and shuriken are held on the centre line. Open curves
// such as trigger guards and bow limbs are stroked on the cairo path instead of being filled.
Shape pistol() {
    return make(76, -16, 26, 16, 12, [](Pen& p) {
        p.poly({{8, -4}, {26, -4}, {22, 26}, {4, 26}});
        p.fillStroke(kBlack.shade(0.1));
        for (double y = 4; y < 24; y += 4) p.line(8, y, 20, y, kBlack.shade(0.35), 1.2);
        // The slide follows the handle and its ridges so that it covers the handle's top edge at y
        // = -4.
        p.roundRect(4, -14, 72, 12, 3);
        p.fillStroke(kSteelDark.shade(-0.2));
        p.roundRect(6, -4, 34, 6, 2);
        p.fillStroke(kSteelDark.shade(-0.3));
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        // With y pointing down, 0 to pi sweeps through the lower half. The guard hangs from (38,
        // 4) to (26, 4), with its lowest point at y = 10. The empty path keeps a stray line from
        // joining its start.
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
        // The two barrels are 7 high and meet at y = -4, so the first ends exactly where the
        // second begins.
        p.roundRect(86, -11, 82, 7, 2);
        p.fillStroke(kSteelDark.shade(-0.15));
        p.roundRect(86, -4, 82, 7, 2);
        p.fillStroke(kSteelDark.shade(-0.15));
        // The wooden fore-end starts at y = 2, just above the lower barrel's edge at 3, and is
        // painted later to cover that edge.
        p.roundRect(100, 2, 36, 9, 3);
        p.fillStroke(kWood);
        for (double x = 104; x < 134; x += 5) p.line(x, 3.5, x, 9.5, kWoodDark, 1.2);
        // The ring's top touches the bottom of the receiver at y = 8. It is only stroked, so its
        // middle stays open.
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
        // The lens spans y = -22 to -12, the full height of the scope, so it caps the tube's front
        // end.
        p.ellipse(108, -17, 3, 5);
        p.fill(kCyan);
        // The mounts bridge the gap between the scope's underside at -12 and the body's top at -8.
        // They reach to -13 to overlap the tube.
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
            // Gives barrels at y = -12, -5, 2 and 9. Each is 6 high, leaving a 1-unit gap, and the
            // odd ones are darker so they can be told apart.
            const double y = -12 + i * 7;
            p.roundRect(80, y, 84, 6, 2);
            p.fillStroke(kSteelDark.shade(-0.1 * (i % 2)));
        }
        // The clamps run from y = -16 to 20, beyond the outer barrels on both sides, so they
        // appear to hold the whole bundle.
        p.roundRect(120, -16, 8, 36, 2);
        p.fillStroke(kBlack);
        p.roundRect(158, -16, 8, 36, 2);
        p.fillStroke(kBlack);
        // The housing ends at x = 84 and covers the barrels' rear ends, which start at 80.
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
        // The end rings are 32 high against the tube's 26, so they stand out by 3 on each side.
        p.rect(0, -16, 14, 32);
        p.fillStroke(Rgb::hex(0x4c632f));
        p.rect(150, -16, 12, 32);
        p.fillStroke(Rgb::hex(0x4c632f));
        // The warhead starts where the front ring ends, at 150 + 12 = 162, and its tip defines the
        // full length of 176.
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
        // The drum shares the barrel's centre line, y = -2, and is painted after the barrel to
        // cover its rear end at x = 90.
        p.circle(70, -2, 22);
        p.fillStroke(Rgb::hex(0x6b8e23));
        for (int i = 0; i < 6; ++i) {
            const double a = 2 * kPi * i / 6;
            // Chambers 60 degrees apart at radius 13 have centres 13 apart. With a radius of 5
            // that leaves gaps of 3 between them, and they reach only 18 from the hub, inside the
            // drum's 22.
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
        // The rings come before the barrel so it passes in front of them. All three are centred on
        // y = -7.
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
        // The string is painted first so that the thicker limbs cover its ends.
        p.line(8, -62, 8, 62, kWhite.shade(-0.2), 1.6);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 8, -64);
        // The control points at x = 58 only pull the curve, and the limbs bulge to about x = 41.
        // The lower half mirrors the upper by flipping the sign of y.
        cairo_curve_to(cr, 40, -50, 58, -20, 20, 0);
        cairo_curve_to(cr, 58, 20, 40, 50, 8, 64);
        // A wood stroke 5 wide over an outline stroke 9 wide leaves a dark border of 2 on each
        // side. The path is open, so filling it would paint the space between the limbs.
        p.strokeTwice(outlineOf(kWood), 9, kWood, 5);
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
        // The string is drawn back to x = 50, the cocked position, and the bolt's shaft starts at
        // that same point.
        cairo_line_to(cr, 50, 0);
        cairo_line_to(cr, 86, 44);
        p.stroke(kWhite.shade(-0.2), 1.6);
        // A fresh path is needed so the string and the bow keep their separate colours and widths.
        // The bow comes second and covers the string's ends.
        cairo_new_path(cr);
        cairo_move_to(cr, 86, -44);
        cairo_curve_to(cr, 104, -24, 106, -8, 100, 0);
        cairo_curve_to(cr, 106, 8, 104, 24, 86, 44);
        p.strokeTwice(outlineOf(kSteelDark), 8, kSteelDark, 4);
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
            // Places the stripes on a line running up the arm. For t = 0.3 the point is (26.8,
            // 15), and for 0.8 it is (54.8, -20).
            const double x = 10 + 56 * t, y = 36 - 70 * t;
            p.line(x - 4, y + 6, x + 8, y + 2, Rgb::hex(0xfbe7c4), 3);
        }
    });
}

Shape shuriken() {
    return make(60, -30, 30, 30, 0, [](Pen& p) {
        p.star(30, 0, 29, 9, 4, 22);
        p.fillStroke(kSteelDark);
        // The smaller bright star keeps the centre and the last two arguments of the dark one, so
        // the dark star shows as an even border. Change them together.
        p.star(30, 0, 22, 8, 4, 22);
        p.fill(kSteel);
        p.circle(30, 0, 5);
        p.fillStroke(kBlack);
    });
}

Shape paperPlane() {
    return make(90, -26, 26, 30, 0, [](Pen& p) {
        p.poly({{0, -26}, {90, 0}, {20, 2}});
        p.fillStroke(kWhite);
        p.poly({{0, 26}, {90, 0}, {20, 2}});
        p.fillStroke(kWhite.shade(-0.12));
        // All three panels share the nose at (90, 0) and the fold at (20, 2). This one lies over
        // the lower wing, so it must come last, and its darker shade makes it read as the fold.
        p.poly({{20, 2}, {90, 0}, {30, 10}});
        p.fillStroke(kWhite.shade(-0.25));
    });
}

Shape sawBladeWeapon() {
    return make(118, -38, 38, 20, 0, [](Pen& p) {
        grip(p, 0, 44, 11, kRed.shade(-0.25));
        // The arm overlaps the grip's end at x = 44 and runs on to the disc's centre at 80, where
        // the disc hides its tip.
        p.roundRect(40, -5, 40, 10, 3);
        p.fillStroke(kSteelDark);
        // With radius 37 the disc reaches x = 117 and y = -37 to 37, one unit inside the stated
        // extents.
        sawDisc(p, 80, 0, 37, 18);
    });
}

}  // namespace art::weapon
