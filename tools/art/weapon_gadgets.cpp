// Machines and magic: chainsaw, flamethrower, wands and staves, magnet, sound cannon.
#include <cmath>

#include "tools/art/weapon_shape.h"

namespace art::weapon {

// Describes machine and magic weapons, each as a Shape made from a few numbers and a lambda that
// paints it. The drawings mostly stretch along the x axis around y = 0, in fixed coordinates, with
// the working end at larger x. Parts overlap by a few units and are painted back to front, so the
// order of calls decides which joints are hidden. The lambdas capture nothing; common parts come
// from helpers such as shaft, grip and flame.
Shape chainsaw() {
    return make(164, -22, 24, 24, -14, [](Pen& p) {
        p.roundRect(60, -9, 102, 18, 9);
        p.fillStroke(kSteel);
        // Fourteen teeth on either edge, starting at x = 64 to 155. The last ends at 162, level
        // with the end of the bar, so a change of step or bar length needs a new bound.
        for (double x = 64; x < 158; x += 7) {
            p.poly({{x, -9}, {x + 4, -13}, {x + 7, -9}});
            p.fillStroke(kSteelDark);
            p.poly({{x, 9}, {x + 4, 13}, {x + 7, 9}});
            p.fillStroke(kSteelDark);
        }
        p.roundRect(70, -3, 84, 6, 3);
        p.fill(kSteelDark);
        // Painted after the bar and teeth, because the housing reaches x = 66 and hides the bar's
        // rear end at 60.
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
        // Overlaps the barrel's end by 4 and stops at x = 150, where the flame starts. The flame's
        // y of -5 is the middle of this nozzle.
        p.roundRect(126, -10, 24, 10, 2);
        p.fillStroke(kBlack);
        p.poly({{40, 2}, {54, 2}, {50, 18}, {40, 18}});
        p.fillStroke(kBlack.shade(0.2));
        flame(p, 150, -5, 30, 14);
        // The hose leaves the tank's right end at mid height and meets the underside of the
        // barrel, so it moves with both.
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
        // Comes last so that the star covers the end of the white tip.
        p.star(70, 0, 12, 5, 5, 0);
        p.fillStroke(Rgb::hex(0xffe066));
    });
}

Shape staff() {
    return make(176, -22, 22, 50, 0, [](Pen& p) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -4);
        // The two edges are not exact mirrors, which makes the wood uneven: 8 thick at the butt,
        // almost 10 near x = 50, under 9 near x = 100 and 12 at the head.
        cairo_curve_to(cr, 50, -7, 100, -1, 150, -6);
        cairo_line_to(cr, 150, 6);
        cairo_curve_to(cr, 100, 3, 50, 7, 0, 4);
        cairo_close_path(cr);
        p.fillStroke(kWoodDark);
        cairo_new_path(cr);
        // The two prongs start on the shaft and bend around the orb. They are painted before it,
        // so the orb and its glow lie on top.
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

Shape magnet() {
    return make(96, -34, 34, 20, 0, [](Pen& p) {
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        // The outline runs clockwise from the bottom round the left side to the top, then along
        // the upper arm and back.
        cairo_arc(cr, 40, 0, 34, kPi / 2, 3 * kPi / 2);
        cairo_line_to(cr, 80, -34);
        cairo_line_to(cr, 80, -14);
        cairo_line_to(cr, 40, -14);
        // Has to run backwards to follow the inside of the bend. A plain cairo_arc between these
        // angles would go round the right side instead. Radii 34 and 14 make the bend 20 thick,
        // the same as the arms.
        cairo_arc_negative(cr, 40, 0, 14, 3 * kPi / 2, kPi / 2);
        cairo_line_to(cr, 80, 14);
        cairo_line_to(cr, 80, 34);
        cairo_close_path(cr);
        p.fillStroke(kRed);
        // The steel ends cover the last 10 units of the red arms and extend 8 beyond them.
        p.rect(70, -34, 18, 20);
        p.fillStroke(kSteel);
        p.rect(70, 14, 18, 20);
        p.fillStroke(kSteel);
        cairo_new_path(cr);
        cairo_arc(cr, 40, 0, 28, kPi * 0.75, kPi * 1.25);
        p.stroke(kWhite.alpha(0.6), 2.5);
        // 24 is the mid height of a pole, which spans 14 to 34 from the axis.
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
        // The spike starts 4 units before the shaft ends, so no gap shows between them.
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
        // Must precede the rock, which is painted over it. 186 - 44 = 142 is also the rock's left
        // edge, 158 - 16.
        flame(p, 186, 0, -44, 26);
        p.circle(158, 0, 16);
        p.fillStroke(Rgb::hex(0x7a4a3a));
        p.circle(153, -5, 4);
        p.fill(Rgb::hex(0x5a3228));
        p.circle(163, 5, 3);
        p.fill(Rgb::hex(0x5a3228));
        p.circle(162, -6, 2.5);
        p.fill(Rgb::hex(0xffb347));
        // The collar spans x = 138 to 146 and goes on last, hiding where the shaft runs into the
        // rock.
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
        // The bell widens from 6 to 34 on either side of the axis. The lower curve uses the same
        // control points mirrored and in reverse order, so edit them as a pair.
        cairo_curve_to(cr, 120, -8, 134, -20, 148, -34);
        cairo_line_to(cr, 148, 34);
        cairo_curve_to(cr, 134, 20, 120, 8, 86, 6);
        cairo_close_path(cr);
        p.fillStroke(kGold);
        // Centred on the bell's straight front edge and equally tall, so it turns that edge into a
        // round mouth.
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

}  // namespace art::weapon
