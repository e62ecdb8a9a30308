// Hair and hats worn over a bare head: one case per kind of headgear.
#include <cmath>
#include <tuple>
#include <vector>

#include "tools/art/costume_theme.h"

namespace art::costume {

// Paints the hair, hat or head feature chosen by t.hat over a face of radius kR centred on the
// origin. Cases share the colours worked out at the top but are otherwise independent. A shape is
// usually built in two steps: a path is laid through the Pen or directly on its cairo context,
// then the Pen fills or strokes it. Later shapes cover earlier ones, so the call order within a
// case decides which edges stay hidden. Negative y is up, which makes the sweep from kPi to 2 *
// kPi the top half of a circle.
void headgear(Pen& p, const Theme& t) {
    const Rgb skin = Rgb::hex(t.skin);
    const Rgb acc = Rgb::hex(t.accent);
    const Rgb hair = hairOf(t);
    const Rgb steel = Rgb::hex(0xb9c4cf);
    cairo_t* cr = p.cr();
    switch (t.hat) {
        // LongHair gets nothing beyond the Hair shape in this switch; Goggles adds its strap and
        // lenses over the same hair.
        case Hat::Hair:
        case Hat::LongHair:
        case Hat::Goggles: {
            // cairo_arc draws a line from the current point if there is one, so a leftover path
            // would drag a stray edge into the hair.
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 2, kPi * 1.02, kPi * 1.98);
            for (int i = 0; i <= 6; ++i) {
                // The arc ends on the right, so the fringe is walked right to left: x goes 28,
                // 18.67, 9.34 and so on to about -28. Even steps sit at y -16 and odd ones at -10,
                // giving a zigzag. Walking the other way would make the outline cross itself.
                const double x = 28 - i * 9.33;
                cairo_line_to(cr, x, i % 2 ? -10 : -16);
            }
            cairo_close_path(cr);
            p.fillStroke(hair);
            if (t.hat == Hat::Goggles) {
                p.rect(-kR, -19, kR * 2, 5);
                p.fill(kDark);
                for (double x : {-10.0, 10.0}) {
                    p.circle(x, -17, 7);
                    p.fillStroke(Rgb::hex(0xc99a2a));
                    // The 4.5 lens inside the 7 disc leaves a rim 2.5 wide.
                    p.circle(x, -17, 4.5);
                    p.fill(Rgb::hex(0x9fe0f8));
                }
            }
            break;
        }
        case Hat::Spiky:
            for (int i = 0; i < 7; ++i) {
                // Seven spikes fan out in steps of 27 degrees, from 189 to 351. The middle one, i
                // = 3, lands on 1.5 * kPi and points straight up with its tip at y -44.
                const double a = kPi * (1.05 + i * 0.15);
                p.poly({{(kR - 2) * std::cos(a - 0.2), (kR - 2) * std::sin(a - 0.2)},
                        {(kR + 16) * std::cos(a), (kR + 16) * std::sin(a)},
                        {(kR - 2) * std::cos(a + 0.2), (kR - 2) * std::sin(a + 0.2)}});
                p.fillStroke(hair);
            }
            // Painted after the spikes so that this cap of radius 29 covers their bases, which
            // start at radius 26, and joins them into one head of hair.
            p.arc(0, 0, kR + 1, kPi * 1.0, kPi * 2.0, {{18, -12}, {-18, -12}});
            p.fillStroke(hair);
            break;
        case Hat::Slick:
            p.arc(0, 0, kR + 2, kPi * 1.0, kPi * 2.0, {{20, -14}, {0, -8}, {-20, -14}});
            p.fillStroke(hair);
            // Two small fangs pointing down, placed just under the default y of 9 that smile()
            // uses.
            p.poly({{-6, 10}, {-4, 16}, {-2, 10}});
            p.fill(Rgb::hex(0xffffff));
            p.poly({{2, 10}, {4, 16}, {6, 10}});
            p.fill(Rgb::hex(0xffffff));
            break;
        case Hat::Mohawk:
            for (int i = 0; i < 5; ++i) {
                const double x = -12 + i * 6;
                // Tips run -38, -43, -48, -43, -38, highest in the middle. Bases are 8 wide but 6
                // apart, so neighbours overlap by 2 and no scalp shows between them.
                p.poly({{x - 4, -24}, {x, -48 + std::abs(i - 2) * 5.0}, {x + 4, -24}});
                p.fillStroke(hair);
            }
            break;
        case Hat::Cap:
            p.arc(0, -8, kR, kPi, 2 * kPi);
            p.fillStroke(acc);
            // The peak starts at the centre line and ends at x 40, 12 beyond the face, so the cap
            // points right. It also covers the right half of the dome's flat edge at y -8.
            p.roundRect(0, -12, 40, 7, 3);
            p.fillStroke(acc.shade(-0.2));
            break;
        case Hat::TopHat:
            brimHat(p, kDark, -22, 30, -62, 18);
            // The band repeats the crown half-width of 18 passed to brimHat(), and ends at y -25,
            // just above the brim at -22. Change the two calls together.
            p.rect(-18, -32, 36, 7);
            p.fill(Rgb::hex(0xa8263a));
            break;
        case Hat::Pirate: {
            const Rgb h = kDark;
            cairo_new_path(cr);
            cairo_move_to(cr, -40, -16);
            cairo_curve_to(cr, -24, -24, -20, -50, 0, -48);
            cairo_curve_to(cr, 20, -50, 24, -24, 40, -16);
            // The return curve forms the underside, bowing up to y -22 in the middle, so the hat's
            // lower edge arches over the forehead.
            cairo_curve_to(cr, 20, -24, -20, -24, -40, -16);
            cairo_close_path(cr);
            p.fillStroke(h);
            p.circle(0, -34, 5.5);
            p.fill(Rgb::hex(0xf4f4f0));
            p.line(-6, -26, 6, -22, Rgb::hex(0xf4f4f0), 2);
            p.line(6, -26, -6, -22, Rgb::hex(0xf4f4f0), 2);
            // The gold trim is an open curve that is stroked, not filled. Its middle reaches y
            // -22.75, close to the underside at -22, so it has to be moved along with the hat's
            // lower curve.
            cairo_new_path(cr);
            cairo_move_to(cr, -34, -19);
            cairo_curve_to(cr, -20, -24, 20, -24, 34, -19);
            p.stroke(Rgb::hex(0xf2bd3c), 2);
            break;
        }
        case Hat::Crown:
            p.poly({{-22, -18}, {-24, -44}, {-12, -30}, {0, -48}, {12, -30}, {24, -44}, {22, -18}});
            p.fillStroke(Rgb::hex(0xf2bd3c));
            for (double x : {-12.0, 0.0, 12.0}) {
                p.circle(x, -23, 3.5);
                // The exact comparison works because x comes straight from the literal 0.0 in the
                // list, not from arithmetic.
                p.fill(x == 0 ? Rgb::hex(0xd8433a) : Rgb::hex(0x3f82dc));
            }
            break;
        case Hat::IceCrown:
            for (int i = -2; i <= 2; ++i) {
                const double x = i * 10.0;
                // Tips are at -34, -41, -48, -41 and -34. The highlight below uses the same 7 per
                // step, so it stops 8 short of the tip on every shard.
                p.poly({{x - 6, -18}, {x, -48 + std::abs(i) * 7.0}, {x + 6, -18}});
                p.fillStroke(Rgb::hex(0xc8f0ff));
                p.line(x, -20, x, -40 + std::abs(i) * 7.0, Rgb::hex(0xffffff, 0.8), 1.5);
            }
            // Painted last to hide the shard bases at y -18 and the lower ends of the highlights
            // at -20.
            p.roundRect(-24, -22, 48, 8, 3);
            p.fillStroke(Rgb::hex(0x8ad0f0));
            break;
        case Hat::Wizard: {
            const Rgb h = Rgb::hex(t.top);
            cairo_new_path(cr);
            cairo_move_to(cr, -24, -18);
            cairo_curve_to(cr, -12, -40, 0, -60, 24, -70);
            cairo_curve_to(cr, 14, -54, 14, -36, 24, -18);
            cairo_close_path(cr);
            p.fillStroke(h);
            p.star(4, -38, 6, 2.6, 5);
            p.fill(acc);
            p.star(14, -54, 4, 1.8, 5);
            p.fill(acc);
            // The brim follows the cone so that it covers the cone's open-looking base at y -18.
            p.ellipse(0, -18, 36, 6);
            p.fillStroke(h.shade(-0.1));
            break;
        }
        case Hat::Cowboy: {
            const Rgb h = Rgb::hex(0x9a6232);
            p.roundRect(-18, -44, 36, 28, 10);
            p.fillStroke(h);
            p.line(-4, -44, 0, -36, outlineOf(h), 2);
            p.rect(-18, -24, 36, 5);
            p.fill(kDark);
            cairo_new_path(cr);
            cairo_move_to(cr, -42, -26);
            // The lower edge sags to y -17 and the upper one, on the way back, to -21.5, so the
            // brim is 4.5 thick in the middle and tapers to points at both ends.
            cairo_curve_to(cr, -30, -14, 30, -14, 42, -26);
            cairo_curve_to(cr, 30, -20, -30, -20, -42, -26);
            cairo_close_path(cr);
            p.fillStroke(h.shade(-0.08));
            break;
        }
        case Hat::Viking: {
            // Multiplying x by side mirrors one horn into two. The horns go first because their
            // roots lie inside the dome painted next, which hides the joins.
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, side * 22, -14);
                cairo_curve_to(cr, side * 36, -18, side * 40, -30, side * 36, -46);
                cairo_curve_to(cr, side * 32, -34, side * 28, -28, side * 18, -24);
                cairo_close_path(cr);
                p.fillStroke(Rgb::hex(0xf3e6c8));
            }
            p.arc(0, -8, kR, kPi, 2 * kPi);
            p.fillStroke(steel);
            p.rect(-kR, -12, kR * 2, 6);
            p.fillStroke(Rgb::hex(0xc9a24a));
            p.rect(-3, -12, 6, 16);
            p.fillStroke(steel);
            break;
        }
        case Hat::Chef:
            for (double x : {-14.0, 0.0, 14.0}) {
                p.circle(x, -40, 12);
                p.fillStroke(Rgb::hex(0xf8f8f4));
            }
            // The hat's base comes after the three puffs and covers their lower halves, leaving
            // the tops as a cloud-like edge.
            p.roundRect(-20, -38, 40, 20, 4);
            p.fillStroke(Rgb::hex(0xf8f8f4));
            break;
        case Hat::Santa: {
            cairo_new_path(cr);
            cairo_move_to(cr, -26, -16);
            cairo_curve_to(cr, -18, -46, 14, -54, 34, -30);
            cairo_line_to(cr, 26, -16);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0xd8433a));
            p.circle(35, -28, 7);
            p.fillStroke(Rgb::hex(0xf8f8f4));
            // The fur band spans y -22 to -11 and is wider than the cloth, so it hides the hat's
            // bottom edge at -16.
            p.roundRect(-30, -22, 60, 11, 5);
            p.fillStroke(Rgb::hex(0xf8f8f4));
            break;
        }
        case Hat::Headband: {
            const Rgb band = Rgb::hex(0xd8433a);
            p.rect(-kR, -18, kR * 2, 8);
            p.fillStroke(band);
            p.poly({{-kR + 2, -16}, {-kR - 14, -24}, {-kR - 10, -14}, {-kR - 16, -6}});
            p.fillStroke(band);
            // The hair is painted over the band. Between x -20 and 20 its lower edge at y -19 just
            // clears the band's top at -18, while the sides slope down across the band's ends.
            p.arc(0, 0, kR + 1, kPi * 1.08, kPi * 1.92, {{20, -19}, {-20, -19}});
            p.fillStroke(hair);
            break;
        }
        case Hat::Clown:
            for (int side : {-1, 1})
                for (int i = 0; i < 3; ++i) {
                    // Each puff is 3 further out and 9 lower than the last: x 26, 29, 32 at y -12,
                    // -3, 6. With radius 9 they overlap into one tuft.
                    p.circle(side * (26 + i * 3), -12 + i * 9, 9);
                    p.fillStroke(Rgb::hex(0xe0302a));
                }
            break;
        case Hat::Beanie:
            p.arc(0, -10, kR - 1, kPi, 2 * kPi);
            p.fillStroke(acc);
            p.roundRect(-kR - 1, -14, kR * 2 + 2, 9, 3);
            p.fillStroke(acc.shade(0.15));
            p.circle(0, -40, 6);
            p.fillStroke(Rgb::hex(0xd8433a));
            break;
        case Hat::Halo:
            // This hair has a fixed colour, so the theme's palette has no effect on it.
            p.arc(0, 0, kR + 2, kPi * 1.05, kPi * 1.95);
            p.fillStroke(Rgb::hex(0xf2d24a));
            p.ellipse(0, -40, 22, 6);
            // The wide outline stroke goes under the narrower accent one, leaving an edge of (6 -
            // 3.5) / 2 = 1.25 on either side of the ring.
            p.strokeTwice(outlineOf(acc), 6, acc, 3.5);
            break;
        case Hat::Horns:
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, side * 10, -24);
                cairo_curve_to(cr, side * 14, -34, side * 24, -38, side * 28, -46);
                cairo_curve_to(cr, side * 30, -34, side * 26, -24, side * 20, -18);
                cairo_close_path(cr);
                p.fillStroke(Rgb::hex(0x2b2a33));
            }
            break;
        case Hat::Samurai: {
            const Rgb h = Rgb::hex(0x2b2a33);
            p.arc(0, -6, kR + 2, kPi, 2 * kPi);
            p.fillStroke(h);
            p.poly({{-kR - 10, -4}, {-kR, -12}, {kR, -12}, {kR + 10, -4}, {kR, -2}, {-kR, -2}});
            p.fillStroke(Rgb::hex(t.top));
            cairo_new_path(cr);
            // The crest is one outline, mirrored about x 0: up to the left tip at (-20, -60), down
            // to the notch at (0, -38), then up to the right tip. Edit both halves together to
            // keep it symmetrical.
            cairo_move_to(cr, -4, -30);
            cairo_curve_to(cr, -20, -40, -24, -54, -20, -60);
            cairo_curve_to(cr, -14, -48, -4, -40, 0, -38);
            cairo_curve_to(cr, 4, -40, 14, -48, 20, -60);
            cairo_curve_to(cr, 24, -54, 20, -40, 4, -30);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0xf2bd3c));
            break;
        }
        case Hat::Football: {
            const Rgb h = Rgb::hex(t.top);
            // The sweep runs past 2 * kPi on purpose of shape: from 36 degrees below the
            // horizontal on the left, over the top, to 18 degrees below it on the right, 234
            // degrees in all.
            p.arc(-2, -2, kR + 4, kPi * 0.8, kPi * 2.1);
            p.fillStroke(h);
            p.rect(-4, -34, 8, 30);
            p.fill(Rgb::hex(0xf4f4f0));
            for (double y : {4.0, 12.0}) p.line(6, y, 30, y, Rgb::hex(0xd0d0d0), 3);
            p.line(8, 0, 8, 16, Rgb::hex(0xd0d0d0), 3);
            p.line(30, 0, 30, 16, Rgb::hex(0xd0d0d0), 3);
            break;
        }
        case Hat::Police:
        case Hat::Fireman:
        case Hat::Army: {
            // The last branch here and the plain else below both stand for Army. Another label
            // added to this group would silently take Army's colour and details unless both chains
            // are extended.
            const Rgb h = t.hat == Hat::Police    ? Rgb::hex(0x26355e)
                          : t.hat == Hat::Fireman ? Rgb::hex(0xd8433a)
                                                  : Rgb::hex(0x5a6b32);
            p.arc(0, -10, kR + 1, kPi, 2 * kPi);
            p.fillStroke(h);
            if (t.hat == Hat::Police) {
                p.roundRect(-kR - 2, -14, kR * 2 + 4, 7, 2);
                p.fillStroke(kDark);
                p.star(0, -24, 6, 3, 5);
                p.fill(Rgb::hex(0xf2bd3c));
            } else if (t.hat == Hat::Fireman) {
                p.ellipse(0, -10, kR + 12, 5);
                p.fillStroke(h.shade(-0.1));
                p.roundRect(-7, -34, 14, 16, 3);
                p.fillStroke(Rgb::hex(0xf2bd3c));
            } else {
                p.ellipse(0, -10, kR + 6, 4);
                p.fillStroke(h.shade(-0.15));
                p.circle(-10, -24, 3);
                p.fill(h.shade(-0.3));
                p.circle(8, -28, 4);
                p.fill(h.shade(0.2));
            }
            break;
        }
        case Hat::Bald:
            p.circle(-8, -16, 5);
            p.fill(Rgb::hex(0xffffff, 0.5));
            for (double x : {-6.0, 0.0, 6.0}) {
                p.circle(x, -22, 1.5);
                p.fill(skin.shade(-0.35));
            }
            break;
        case Hat::Gladiator: {
            const Rgb bronze = Rgb::hex(0xc9903a);
            // Nine plumes, 6 wide and 4 apart, so they overlap. Tops fall from -52 in the centre
            // to -44 at the sides. Whole-number steps are exact in a double, so x = 16 is reached.
            for (double x = -16; x <= 16; x += 4) {
                p.roundRect(x - 3, -52 + std::fabs(x) * 0.5, 6, 22, 3);
                p.fillStroke(Rgb::hex(0xc8372d));
            }
            // After the dome the outline drops to y 14, steps in 10 for a cheek guard, climbs to
            // -4, crosses above the face and mirrors the guard on the left. The guards' width
            // comes from the kR - 8 and kR + 2 corners.
            p.arc(0, -6, kR + 2, kPi, 2 * kPi,
                  {{kR + 2, 14},
                   {kR - 8, 14},
                   {kR - 8, -4},
                   {-kR + 8, -4},
                   {-kR + 8, 14},
                   {-kR - 2, 14}});
            p.fillStroke(bronze);
            p.line(-14, -24, -4, -28, Rgb::hex(0xffffff, 0.5), 2.5);
            break;
        }
        case Hat::Hood: {
            cairo_new_path(cr);
            cairo_arc(cr, 0, -2, kR + 9, kPi * 0.8, kPi * 2.2);
            // The inner edge runs backwards so that the two arcs enclose a band open at the
            // bottom; sweeping it forwards would cross the shape. Its radius of 27 overlaps the
            // face edge by 1, leaving no gap.
            cairo_arc_negative(cr, 0, 0, kR - 1, kPi * 2.2, kPi * 0.8);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(t.top));
            p.line(-8, kR + 2, -8, kR + 12, Rgb::hex(t.accent), 2);
            p.line(8, kR + 2, 8, kR + 12, Rgb::hex(t.accent), 2);
            break;
        }
        case Hat::Graduate:
            p.arc(0, -12, kR - 4, kPi, 2 * kPi);
            p.fillStroke(kDark);
            // The board hides the top of the skullcap. Its centre is at y -31, which is where the
            // tassel's cord starts.
            p.poly({{-36, -30}, {0, -42}, {36, -30}, {0, -20}});
            p.fillStroke(kDark);
            p.line(0, -31, 30, -22, Rgb::hex(0xf2bd3c), 2);
            p.line(30, -22, 30, -8, Rgb::hex(0xf2bd3c), 3);
            break;
        case Hat::Fedora: {
            const Rgb h = Rgb::hex(0x5a4a3a);
            p.roundRect(-20, -42, 40, 26, 9);
            p.fillStroke(h);
            p.line(-8, -42, 8, -38, outlineOf(h), 2);
            p.rect(-20, -24, 40, 6);
            p.fill(kDark);
            p.ellipse(0, -17, 36, 5);
            p.fillStroke(h.shade(-0.08));
            break;
        }
        case Hat::Diver:
            eyes(p, -4, 10, 0.8);
            smile(p, 12, 6, 3);
            p.roundRect(-24, -14, 48, 20, 8);
            p.fillStroke(Rgb::hex(t.accent));
            p.roundRect(-19, -10, 38, 12, 5);
            p.fill(Rgb::hex(0x9fe0f8, 0.6));
            p.rect(-kR, -8, 4, 6);
            p.fill(kDark);
            p.roundRect(26, -32, 6, 40, 3);
            p.fillStroke(Rgb::hex(0xf08a2c));
            break;
        case Hat::Wolf:
            p.ellipse(0, 10, 12, 9);
            p.fillStroke(skin.shade(0.3));
            p.ellipse(0, 5, 4.5, 3);
            p.fill(kDark);
            p.poly({{-6, 16}, {-4, 21}, {-2, 16}});
            p.fill(Rgb::hex(0xffffff));
            p.poly({{2, 16}, {4, 21}, {6, 16}});
            p.fill(Rgb::hex(0xffffff));
            for (int side : {-1, 1}) {
                // Written as 24.0 because side is an int: a braced list rejects a non-constant int
                // that would narrow to double. The plain cairo calls elsewhere convert it without
                // complaint.
                p.poly({{side * 24.0, 0}, {side * 34.0, 8}, {side * 26.0, 14}});
                p.fillStroke(skin);
            }
            break;
        case Hat::Sailor: {
            p.arc(0, 0, kR + 1, kPi * 1.08, kPi * 1.92);
            p.fillStroke(hair);
            p.roundRect(-22, -38, 44, 16, 6);
            p.fillStroke(Rgb::hex(0xf8f8f4));
            p.rect(-22, -27, 44, 6);
            p.fillStroke(acc);
            p.circle(0, -32, 2.5);
            p.fill(acc);
            break;
        }
        case Hat::Witch: {
            const Rgb h = Rgb::hex(0x241f2a);
            cairo_new_path(cr);
            cairo_move_to(cr, -22, -18);
            cairo_curve_to(cr, -12, -40, -4, -60, -26, -72);
            cairo_curve_to(cr, 4, -62, 14, -40, 22, -18);
            cairo_close_path(cr);
            p.fillStroke(h);
            p.rect(-20, -28, 40, 7);
            p.fill(acc);
            // The buckle is stroked, not filled, so the accent band shows through its middle.
            p.rect(-5, -29, 10, 9);
            p.stroke(Rgb::hex(0xf2bd3c), 2);
            p.ellipse(0, -18, 42, 7);
            p.fillStroke(h);
            break;
        }
        case Hat::Elf: {
            const Rgb cap = Rgb::hex(t.top).shade(-0.1);
            p.arc(0, 0, kR + 1, kPi * 1.05, kPi * 1.95);
            p.fillStroke(Rgb::hex(0xf2d24a));
            p.poly({{-30, -14}, {-6, -44}, {34, -10}});
            p.fillStroke(cap);
            p.poly({{8, -30}, {30, -52}, {14, -28}});
            p.fillStroke(Rgb::hex(0xd8433a));
            break;
        }
        case Hat::Miner: {
            const Rgb h = Rgb::hex(0xf2c11a);
            p.arc(0, -10, kR + 1, kPi, 2 * kPi);
            p.fillStroke(h);
            p.ellipse(0, -10, kR + 8, 4);
            p.fillStroke(h.shade(-0.1));
            p.circle(0, -26, 12);
            // Both stops share one colour and differ in opacity, from 0.9 down to 0. The fade ends
            // at radius 12, exactly the circle's edge, so the glow has no visible rim.
            p.fillRadial(Rgb::hex(0xfff6c0, 0.9), Rgb::hex(0xfff6c0, 0), 0, -26, 12);
            p.circle(0, -26, 6);
            p.fillStroke(Rgb::hex(0xfff6c0), Rgb::hex(0x6a7580));
            break;
        }
        case Hat::Orc:
            for (int side : {-1, 1}) {
                p.poly({{side * 6.0, 14}, {side * 9.0, 2}, {side * 12.0, 13}});
                p.fillStroke(Rgb::hex(0xf4f0e0));
            }
            p.ellipse(0, -26, 8, 6);
            p.fillStroke(Rgb::hex(0x241f2a));
            p.line(0, -22, 0, -14, Rgb::hex(0x241f2a), 5);
            break;
        case Hat::Goblin:
            p.poly({{-2, -2}, {8, 8}, {-2, 10}});
            p.fillStroke(skin.shade(-0.1));
            break;
        case Hat::Cyborg: {
            // Sweeping from straight up to straight down by way of the right covers that half of
            // the face; the two extra points bring the seam back near x 2.
            p.arc(0, 0, kR, -kPi / 2, kPi / 2, {{2, 20}, {2, -20}});
            p.fillStroke(Rgb::hex(0x9aa6b2));
            p.circle(11, -2, 6);
            p.fillStroke(kDark);
            p.circle(11, -2, 3.5);
            p.fill(acc);
            // The first entry alone names its type, which fixes the list as pairs of double; the
            // bare braces after it convert to that.
            for (auto [x, y] : {std::pair{8.0, -18.0}, {20, 12}, {6, 16}}) {
                p.circle(x, y, 1.8);
                p.fill(kDark);
            }
            // The sweep stops at the top of the head, so hair covers the left side and leaves the
            // metal half bare.
            p.arc(0, 0, kR + 1, kPi * 1.05, kPi * 1.5, {{0, -14}, {-24, -10}});
            p.fillStroke(Rgb::hex(0x241f2a));
            break;
        }
        case Hat::Sumo:
            p.arc(0, 0, kR + 1, kPi * 1.05, kPi * 1.95, {{18, -16}, {-18, -16}});
            p.fillStroke(Rgb::hex(0x241f2a));
            p.ellipse(0, -31, 10, 6);
            p.fillStroke(Rgb::hex(0x241f2a));
            break;
        case Hat::Caveman: {
            const Rgb h = Rgb::hex(0x4a2e1a);
            std::vector<Point> mop;
            for (int i = 0; i <= 12; ++i) {
                const double a = kPi * (0.95 + i * 0.1 / 1.1);
                // Even points reach radius 40 and odd ones 32, making shaggy tufts. With 13
                // points, both ends of the sweep are long tufts that drop just below the arc's
                // centre line.
                const double r = i % 2 ? kR + 4 : kR + 12;
                mop.push_back({r * std::cos(a), -4 + r * std::sin(a)});
            }
            // These two points close the mop along a hairline at y -10, right one first because
            // the sweep ends on the right.
            mop.push_back({20, -10});
            mop.push_back({-20, -10});
            p.poly(mop);
            p.fillStroke(h);
            p.roundRect(-16, -38, 32, 6, 3);
            p.fillStroke(Rgb::hex(0xf4f0e0));
            for (double x : {-16.0, 16.0}) {
                p.circle(x, -37, 4);
                p.fillStroke(Rgb::hex(0xf4f0e0));
                p.circle(x, -33, 4);
                p.fillStroke(Rgb::hex(0xf4f0e0));
            }
            break;
        }
        case Hat::Straw: {
            const Rgb straw = Rgb::hex(0xe8c86a);
            // Here the brim goes first and the crown over it, so the crown hides the brim's middle
            // instead of being cut off by it.
            p.ellipse(0, -18, 44, 8);
            p.fillStroke(straw);
            p.roundRect(-20, -40, 40, 24, 10);
            p.fillStroke(straw);
            p.rect(-20, -24, 40, 6);
            p.fill(Rgb::hex(0xd8433a));
            for (double x = -14; x <= 14; x += 7)
                p.line(x, -38, x + 2, -26, straw.shade(-0.25), 1.2);
            break;
        }
        case Hat::Headphones: {
            p.arc(0, 0, kR + 1, kPi * 1.08, kPi * 1.92);
            p.fillStroke(Rgb::hex(0x241f2a));
            cairo_new_path(cr);
            cairo_arc(cr, 0, -2, kR + 5, kPi * 1.05, kPi * 1.95);
            p.stroke(kDark, 7);
            for (int side : {-1, 1}) {
                // The 7 is half the cup's width and is subtracted on both sides, since the
                // rectangle is placed by its left edge. The left cup therefore spans -37 to -23
                // and the right one 23 to 37. The inner pad does the same with 3.
                p.roundRect(side * (kR + 2) - 7, -10, 14, 22, 6);
                p.fillStroke(Rgb::hex(0x3a3742));
                p.roundRect(side * (kR + 2) - 3, -6, 6, 14, 3);
                p.fill(acc);
            }
            break;
        }
        case Hat::Dragon: {
            const Rgb scale = Rgb::hex(t.top);
            // Horns and spikes are painted before the helm, whose dome covers their roots.
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, side * 16, -20);
                cairo_curve_to(cr, side * 30, -28, side * 40, -36, side * 44, -50);
                cairo_curve_to(cr, side * 34, -40, side * 26, -34, side * 12, -30);
                cairo_close_path(cr);
                p.fillStroke(Rgb::hex(0xf3e6c8));
            }
            for (int i = -2; i <= 2; ++i) {
                p.poly(
                    {{i * 8.0 - 4, -26}, {i * 8.0, -40 + std::abs(i) * 4.0}, {i * 8.0 + 4, -26}});
                p.fillStroke(acc);
            }
            // The lower edge is cut to a point: it rises to y -6 at x 12 and -12, around eye
            // level, and dips to 4 at the centre as a nose guard.
            p.arc(0, -4, kR + 2, kPi, 2 * kPi,
                  {{kR + 2, 2}, {12, -6}, {0, 4}, {-12, -6}, {-kR - 2, 2}});
            p.fillStroke(scale);
            // Five half circles of radius 4.5, spaced 9 apart so that they just touch. The sweep
            // from 0 to kPi is the lower half, and a new path for each keeps cairo from linking
            // them with lines.
            for (double x = -18; x <= 18; x += 9) {
                cairo_new_path(cr);
                cairo_arc(cr, x, -16, 4.5, 0, kPi);
                p.stroke(scale.shade(-0.3), 1.5);
            }
            break;
        }
        case Hat::DiamondCrown: {
            const Rgb ice = Rgb::hex(0x9fe8ff);
            p.poly({{-24, -16}, {-26, -40}, {-13, -28}, {0, -46}, {13, -28}, {26, -40}, {24, -16}});
            p.fillStroke(Rgb::hex(0xe0f0f8));
            for (double x : {-13.0, 0.0, 13.0}) {
                p.poly({{x, -30}, {x + 5, -23}, {x, -16}, {x - 5, -23}});
                p.fillStroke(ice);
            }
            // Four points with a small inner radius make a glint rather than a regular star.
            p.star(18, -42, 5, 1.5, 4);
            p.fill(Rgb::hex(0xffffff));
            break;
        }
        // Any other Hat value adds nothing here. This label also quiets the usual compiler warning
        // about unhandled enum values, so a new Hat without a case goes unnoticed.
        default:
            break;
    }
}

}  // namespace art::costume
