// Blades, axes, blunt and pole weapons.
#include <cmath>

#include "tools/art/weapon_shape.h"

namespace art::weapon {

// Builds melee weapons as Shape values: each function hands make its extents, its grip point and a
// callback, and nothing is painted until that callback is run with a Pen. The callbacks capture
// nothing, so a Shape can outlive the call that made it. Painting goes back to front, so a later
// part hides the joints and rough ends of earlier ones, and reordering the calls changes the
// picture. Simple parts come from shared helpers such as shaft, grip and straightBlade, while
// curved heads are traced directly on the cairo context. Extents are typed by hand, so moving a
// point means checking them too.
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
        // Six diamonds, starting at x = 5, 12, 19, 26, 33 and 40. The last runs to 47, past the
        // handle's end at 44, and the guard painted next covers the overrun.
        for (double x = 5; x < 42; x += 7) {
            p.poly({{x, 0}, {x + 3.5, -3.5}, {x + 7, 0}, {x + 3.5, 3.5}});
            p.fill(Rgb::hex(0xe9e2cf));
        }
        p.ellipse(46, 0, 3.5, 9);
        p.fillStroke(kGold);
        // Both edges bend by the same parabola, so the blade stays 7 thick while it curves towards
        // negative y. At x = 150 the bend is 0.00035 * 102 * 102, about 3.6, which puts the edges
        // near -7.6 and -0.6.
        auto top = [](double x) { return -4.0 - 0.00035 * (x - 48) * (x - 48); };
        auto bottom = [](double x) { return 3.0 - 0.00035 * (x - 48) * (x - 48); };
        std::vector<Point> edge = sampleCurve(49, 150, 20, top);
        std::vector<Point> back = sampleCurve(49, 150, 20, bottom);
        // The tip sits 3 below the extended top curve, at about y = -5.7, so the point lies nearer
        // the top edge than the bottom one.
        edge.push_back({164, top(164) + 3});
        // The lower edge is added in reverse so the outline runs out along the top and home along
        // the bottom. Added in forward order, the polygon would cross itself.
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
        // Drops leftover path segments, which would otherwise be filled together with the head.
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
        // Painted after the head so that the block covers the head's root at y = -5 and ties it to
        // the shaft.
        p.rect(100, -6, 24, 12);
        p.fillStroke(kSteelDark);
    });
}

Shape battleaxe() {
    return make(160, -44, 44, 30, 0, [](Pen& p) {
        shaft(p, 0, 156, 10, kWoodDark);
        grip(p, 6, 50, 11);
        // Multiplying only the y values by side mirrors the head across the shaft. The x values
        // are shared, so one edit changes both blades alike.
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
        // Centred on the block, which spans x = 114 to 140 and so has its middle at 127.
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
        // The two bright bands cover the outer 8 units of each end of the head, y = -24 to -16 and
        // 16 to 24. The shine stays between them.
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
        // The spike's base at y = -14 lies inside the block, whose top is at -16, so the block has
        // to be painted after it to hide the base.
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
        // The tips reach 17 + 10 = 27 from the centre. The bases sit at 0.8 * 17 = 13.6, inside
        // the ball of radius 18 painted next, so the spikes seem to grow out of its surface.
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
        // The red piece goes under the steel head, leaving only its flared ends showing at the
        // sides, out to y = -13 and 13.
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
        // Three prongs share one outline, and the middle one is 8 units longer. The exact test
        // against 0 is sound because y comes straight from these literals and is never computed.
        for (double y : {-19.0, 0.0, 19.0}) {
            const double len = y == 0 ? 190 : 182;
            // The prongs start at x = 158, inside the crossbar that ends at 160, so they overlap
            // it without a gap.
            p.poly({{158, y - 3.5},
                    {len - 10, y - 3.5},
                    {len, y},
                    {len - 10, y + 3.5},
                    {158, y + 3.5}});
            p.fillStroke(kGold);
            // The barb leans back towards the butt. On the middle prong it runs from (176, -3.5)
            // to (172, -8) to (180, -3.5).
            p.poly({{len - 14, y - 3.5}, {len - 18, y - 8}, {len - 10, y - 3.5}});
            p.fillStroke(kGold);
        }
    });
}

Shape scythe() {
    return make(178, -14, 62, 40, 0, [](Pen& p) {
        shaft(p, 0, 170, 9, kBlack.shade(0.15));
        grip(p, 30, 56, 10);
        // A second wrapped section further up the pole. The grip point at x = 40 belongs to the
        // first one.
        grip(p, 110, 130, 10);
        cairo_t* cr = p.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, 168, -6);
        // The first curve is the outer edge down to the tip at (90, 62), and the second returns
        // along the inner edge to the shaft.
        cairo_curve_to(cr, 178, 20, 150, 52, 90, 62);
        cairo_curve_to(cr, 130, 44, 152, 24, 160, 4);
        cairo_close_path(cr);
        p.fillStroke(kSteel);
        // Starts a separate open path for the highlight, which follows just inside the outer edge
        // and is stroked without being closed.
        cairo_new_path(cr);
        cairo_move_to(cr, 170, 2);
        cairo_curve_to(cr, 172, 26, 148, 50, 96, 60);
        p.stroke(kWhite.alpha(0.8), 1.8);
        // The collar goes on last to cover the blade's root and the end of the shaft at x = 170.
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
        // Drawn by hand because straightBlade keeps a constant width up to the tip. Here the half
        // width narrows from 5 at the guard to 4 at x = 70, then to a point at 86.
        p.poly({{29, -5}, {70, -4}, {86, 0}, {70, 4}, {29, 5}});
        p.fillStroke(kSteel);
        p.line(31, 0, 78, 0, kSteelDark, 1.2);
    });
}

Shape machete() {
    return make(128, -13, 11, 16, 0, [](Pen& p) {
        grip(p, 2, 32, 9, kBlack);
        // The rivets must follow the grip, whose wrap lines would otherwise run over them.
        p.circle(10, 0, 1.8);
        p.fill(kSteel);
        p.circle(24, 0, 1.8);
        p.fill(kSteel);
        // The outline is deliberately uneven: the top rises from -5 to -13 at the far end, while
        // the lower edge is deepest at x = 100.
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
        // At least one entry must name its type, because bare braces give the compiler nothing to
        // deduce from. The first makes every entry a pair of doubles.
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
        // The control points at x = 141 only pull the curve. The rounded end itself reaches (2 *
        // 132 + 6 * 141) / 8 = 138.75, inside the length of 140.
        cairo_curve_to(cr, 141, -10, 141, 10, 132, 10);
        cairo_curve_to(cr, 80, 10, 60, 4, 8, 4);
        cairo_close_path(cr);
        p.fillStroke(Rgb::hex(0xe0b27a));
        p.ellipse(5, 0, 3, 7);
        p.fillStroke(Rgb::hex(0xe0b27a));
        // At 8.5 thick the grip is slightly wider than the 8-unit handle beneath, so it covers the
        // handle's edges.
        grip(p, 8, 40, 8.5, Rgb::hex(0x3550a8));
        shine(p, 60, -5, 128, -7, 2);
    });
}

Shape lightsaber() {
    return make(176, -12, 12, 20, 0, [](Pen& p) {
        // The blade is three nested bars, 18, 12 and 6 high, painted from wide and faint to narrow
        // and solid. They have no outline, which would cut the glow off sharply.
        p.roundRect(46, -9, 130, 18, 9);
        p.fill(kCyan.alpha(0.35));
        p.roundRect(46, -6, 128, 12, 6);
        p.fill(kCyan.alpha(0.8));
        p.roundRect(46, -3, 124, 6, 3);
        p.fill(kWhite);
        // Painted after the blade so the hilt and its collar cover the flat joint at x = 46.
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
        // Both arms form one path, joined here across the shaft, so no outline runs through the
        // middle. The tips at x = 96 bend back towards the butt.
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
        // The ferrule covers the end of the grip at x = 36. The blade starts at x = 40, on top of
        // the ferrule.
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
        // The socket is painted last because it hides the roots of the top spike, the axe blade
        // and the rear hook, which all start within its y range of -5 to 5.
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
            // The rivets sit at radius 37.5, midway between the red field at 34 and the rim at 41.
            // The extra eighth of pi turns them 22.5 degrees, so none lines up with the arms of
            // the gold cross.
            const double a = 2 * kPi * i / 8 + kPi / 8;
            p.circle(42 + 37.5 * std::cos(a), 37.5 * std::sin(a), 2);
            p.fill(kSteel);
        }
    });
}

Shape guitar() {
    return make(150, -30, 30, 20, 0, [](Pen& p) {
        // The headstock is at the butt end, so the guitar is held by the neck and its body is the
        // working end.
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
        // The strings come after the neck, body, pickup and bridge so they run across all of them,
        // ending on the bridge at x = 128.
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
        // cairo_arc draws a line from any current point to the start of the arc, so the path has
        // to be empty here.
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
        // CLEAR makes the covered pixels transparent whatever the source colour, cutting a real
        // hole through the ring and the handle end beneath it. It also erases anything painted
        // there earlier on the same target. The save and restore keep the operator from affecting
        // later parts.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        p.circle(12, 0, 6);
        cairo_fill(cr);
        cairo_restore(cr);
        // cairo_fill consumed the path, so the circle is built again for the rim. Stroking after
        // the cut keeps the inner half of the line from being erased.
        p.circle(12, 0, 6);
        p.stroke(outlineOf(kSteel), 2.5);
        // The jaw opens towards +x: its mouth has a floor at x = 120 and lips reaching 128.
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

Shape chainFlail() {
    return make(140, -28, 28, 20, 0, [](Pen& p) {
        shaft(p, 0, 44, 10, kWoodDark);
        grip(p, 2, 34, 11);
        // Gives seven links, starting at x = 44, 53 and so on to 98. The last reaches 108.5, under
        // the ball, whose near side is at 103.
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
        // The second handle follows the chain so it covers the last link's end, while the first
        // link lies over the first handle.
        p.roundRect(72, -7, 52, 14, 6);
        p.fillStroke(kBlack.shade(0.1));
        for (double x : {6.0, 44.0, 78.0, 116.0}) {
            p.rect(x, -7, 3, 14);
            p.fill(kGold);
        }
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
                // Translate then scale maps x to 196 - x, so the guard at 134 lands at 62 and the
                // tip at 196 lands at 0. The swapped order would push the copy off to negative x.
                // The mirror axis, 98, is also the grip point.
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

Shape doubleBladeHalf() {
    return make(100, -10, 10, 20, 0, [](Pen& p) {
        grip(p, 4, 38, 9, kRed.shade(-0.2));
        p.roundRect(0, -5, 6, 10, 2);
        p.fillStroke(kBlack.shade(0.1));
        p.roundRect(38, -9, 6, 18, 2);
        p.fillStroke(kGold);
        // The blade is 56 long with the same half width and tip as in doubleBlade, so the two
        // match when seen together.
        straightBlade(p, 44, 100, 6, 14);
    });
}

}  // namespace art::weapon
