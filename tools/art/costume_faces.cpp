// Faces and heads: eyes and mouths, whole heads (masks, helmets, creatures), and what goes
// behind the head (long hair, ears, horns).
#include <cmath>
#include <string>

#include "tools/art/costume_theme.h"

namespace art::costume {

// Draws a costume's head in layers, back to front, around an origin at the head's centre with y
// pointing down. The head function first paints what hangs behind, then tries a whole head such as
// a robot or ghost, and stops if one was drawn. Otherwise it paints a plain skin circle, adds
// marks or a mask, and goes on to the face and headgear unless the mask replaced them. The Theme's
// hat chooses the branch in these steps and its face chooses the expression. No state is kept
// between calls, so the result rests on paint order alone.
void eyes(Pen& p, double y, double spread, double size) {
    for (double x : {-spread, spread}) {
        p.ellipse(x, y, 3.6 * size, 4.6 * size);
        p.fill(kDark);
        p.circle(x + 1.2 * size, y - 1.6 * size, 1.3 * size);
        p.fill(Rgb::hex(0xffffff));
    }
}

// The curve dips by three quarters of the lift, as both control points sit at that depth: y = 10
// with a lift of 3 reaches 12.25. A positive lift bends the middle down, which reads as a smile.
void smile(Pen& p, double y, double w, double lift) {
    cairo_new_path(p.cr());
    cairo_move_to(p.cr(), -w, y);
    cairo_curve_to(p.cr(), -w / 2, y + lift, w / 2, y + lift, w, y);
    p.stroke(kDark, 2.2);
}

// The crown runs 2 units below the brim line and the brim is painted over it, so no gap shows. A
// brim at -22 with the crown top at -58 gives a crown 38 high.
void brimHat(Pen& p, const Rgb& c, double brimY, double brimHalf, double crownTop,
             double crownHalf) {
    p.roundRect(-crownHalf, crownTop, crownHalf * 2, brimY - crownTop + 2, 6);
    p.fillStroke(c);
    p.ellipse(0, brimY, brimHalf, 5);
    p.fillStroke(c.shade(-0.1));
}

namespace {

// Paints features only, never the skin, so a caller must have drawn the head first. Some whole
// heads and the surgeon's mask call it too, which is why it does not depend on the hat.
void face(Pen& p, const Theme& t) {
    const Rgb skin = Rgb::hex(t.skin);
    switch (t.face) {
        case Face::Normal:
            eyes(p);
            smile(p);
            break;
        case Face::Angry:
            eyes(p, 0);
            // The brows drop from y = -9 at the outer end to -5 near the nose, which makes the
            // frown.
            p.line(-15, -9, -5, -5, kDark, 3);
            p.line(15, -9, 5, -5, kDark, 3);
            p.line(-6, 12, 6, 11, kDark, 2.4);
            break;
        case Face::Happy:
            for (double x : {-10.0, 10.0}) {
                cairo_new_path(p.cr());
                // Angles from 1.1 to 1.9 pi pass over the top of the circle, so the eyes are
                // closed arches.
                cairo_arc(p.cr(), x, 0, 4.5, kPi * 1.1, kPi * 1.9);
                p.stroke(kDark, 2.6);
            }
            cairo_new_path(p.cr());
            cairo_move_to(p.cr(), -9, 8);
            cairo_curve_to(p.cr(), -6, 19, 6, 19, 9, 8);
            // Closing the path adds the straight upper lip, turning the curve into an open mouth
            // that can be filled.
            cairo_close_path(p.cr());
            p.fillStroke(Rgb::hex(0xc8372d), kDark);
            p.circle(-17, 7, 3.5);
            p.fill(Rgb::hex(0xf08a8a, 0.6));
            p.circle(17, 7, 3.5);
            p.fill(Rgb::hex(0xf08a8a, 0.6));
            break;
        case Face::Shades:
            p.roundRect(-19, -7, 16, 10, 4);
            p.fill(kDark);
            p.roundRect(3, -7, 16, 10, 4);
            p.fill(kDark);
            // The bridge overlaps each lens by one unit, as their inner edges are at -3 and 3.
            p.line(-4, -4, 4, -4, kDark, 2.5);
            p.line(-15, -5, -9, -5, Rgb::hex(0xffffff, 0.6), 1.5);
            p.line(7, -5, 13, -5, Rgb::hex(0xffffff, 0.6), 1.5);
            smile(p, 10, 7, 3);
            break;
        case Face::Eyepatch:
            eyes(p, -2, 10);
            p.line(-26, -14, 24, 6, kDark, 2);
            // The patch shares its centre with the left eye, at the spread of 10 and y = -2 passed
            // above. It is painted after the eye and the strap so that it covers both; changing
            // one position means changing the other.
            p.ellipse(-10, -2, 7, 6.5);
            p.fill(kDark);
            smile(p, 10, 9, 3);
            break;
        case Face::Beard: {
            eyes(p, -4);
            const Rgb b = beardOf(t);
            cairo_new_path(p.cr());
            cairo_move_to(p.cr(), -26, 0);
            cairo_curve_to(p.cr(), -24, 30, -10, 40, 0, 42);
            cairo_curve_to(p.cr(), 10, 40, 24, 30, 26, 0);
            // Returns along the upper edge of the beard, which dips to y = 7.5 in the middle. The
            // two moustache halves centred at y = 7 then cover that edge.
            cairo_curve_to(p.cr(), 18, 10, -18, 10, -26, 0);
            cairo_close_path(p.cr());
            p.fillStroke(b);
            p.ellipse(-6, 7, 7, 3.5);
            p.fillStroke(b);
            p.ellipse(6, 7, 7, 3.5);
            p.fillStroke(b);
            break;
        }
        case Face::Mustache: {
            eyes(p, -3);
            const Rgb b = beardOf(t);
            // The halves span -13 to 1 and -1 to 13, so they overlap under the nose instead of
            // leaving a gap.
            p.ellipse(-6, 8, 7, 3.5);
            p.fillStroke(b);
            p.ellipse(6, 8, 7, 3.5);
            p.fillStroke(b);
            break;
        }
        case Face::Glow: {
            const Rgb g = Rgb::hex(t.accent);
            for (double x : {-10.0, 10.0}) {
                p.circle(x, -1, 8);
                // The gradient ends at the same radius as the circle and at zero alpha, so the
                // halo fades out without a visible rim.
                p.fillRadial(g.alpha(0.8), g.alpha(0), x, -1, 8);
                p.ellipse(x, -1, 4.5, 3);
                p.fill(Rgb::hex(0xffffff).mix(g, 0.4));
            }
            p.line(-5, 11, 5, 11, skin.shade(-0.5), 2);
            break;
        }
        case Face::Monocle:
            eyes(p, -3);
            p.circle(10, -3, 7);
            p.stroke(Rgb::hex(0xf2bd3c), 2);
            // The chain starts about 7.2 units from the lens centre, right at the edge of the rim
            // of radius 7.
            p.line(16, 1, 20, 18, Rgb::hex(0xf2bd3c), 1);
            p.ellipse(-5, 9, 6, 2.5);
            p.fill(Rgb::hex(0x3a3030));
            p.ellipse(5, 9, 6, 2.5);
            p.fill(Rgb::hex(0x3a3030));
            break;
        case Face::Stitches:
            p.circle(-10, -3, 5);
            p.fill(Rgb::hex(0xf4f4e0));
            p.circle(-10, -3, 2);
            p.fill(kDark);
            p.ellipse(10, -1, 3, 4);
            p.fill(kDark);
            p.line(-9, 11, 9, 9, kDark, 2);
            // Gives four stitches, at x = -6, -2, 2 and 6, tall enough to cross the slightly
            // tilted mouth.
            for (double x = -6; x <= 6; x += 4) p.line(x, 7, x, 13, kDark, 1.4);
            p.line(12, -18, 20, -8, skin.shade(-0.45), 1.6);
            break;
        case Face::Whiskers:
            eyes(p, -3);
            p.poly({{-3, 5}, {3, 5}, {0, 9}});
            p.fill(Rgb::hex(0xe07080));
            // Each side gets two whiskers that spread outwards: they start at y = 6 and 10 and end
            // at 1 and 11.
            for (int side : {-1, 1})
                for (double dy : {-2.0, 2.0})
                    p.line(side * 8, 8 + dy, side * 24, 6 + dy * 2.5, kDark, 1.2);
            smile(p, 11, 4, 2);
            break;
        case Face::Nose:
            eyes(p, -5);
            for (double x : {-10.0, 10.0}) {
                p.line(x, -14, x, -11, kDark, 1.6);
            }
            cairo_new_path(p.cr());
            cairo_move_to(p.cr(), -14, 8);
            cairo_curve_to(p.cr(), -8, 20, 8, 20, 14, 8);
            p.stroke(Rgb::hex(0xc8372d), 4);
            p.circle(0, 4, 6);
            p.fillStroke(Rgb::hex(0xe0302a));
            p.circle(-2, 2, 1.8);
            p.fill(Rgb::hex(0xffffff, 0.7));
            break;
    }
}

// The highlight arc lies between 1.15 and 1.45 pi, which is the upper left with y pointing down.
// Its path is started afresh so that no line joins it to the head circle.
void skinHead(Pen& p, const Theme& t) {
    p.circle(0, 0, kR);
    p.fillStroke(Rgb::hex(t.skin));
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), 0, 0, kR - 5, kPi * 1.15, kPi * 1.45);
    p.stroke(Rgb::hex(0xffffff, 0.35), 3);
}

// Mirrors one ear across the centre line. It is meant to be painted before the head, whose circle
// then hides the part of the ear that falls inside it.
void ears(Pen& p, const Rgb& c, const Rgb& inner, double spread, double y, double r) {
    for (int side : {-1, 1}) {
        p.circle(side * spread, y, r);
        p.fillStroke(c);
        p.circle(side * spread, y, r * 0.55);
        p.fill(inner);
    }
}

// Items that belong behind the face.
void behind(Pen& p, const Theme& t) {
    const Rgb hair = hairOf(t);
    // What is painted here gets partly covered by the head that follows, so shapes may run well
    // into the head area. A hat without a case simply has nothing behind it.
    switch (t.hat) {
        case Hat::LongHair:
            p.roundRect(-32, -26, 64, 62, 20);
            p.fillStroke(hair);
            break;
        case Hat::Afro:
            for (int i = 0; i < 10; ++i) {
                // The angle runs from pi to 2 pi, so ten puffs follow the upper half of an
                // ellipse, from x = -30 round to x = 30.
                const double a = kPi + kPi * i / 9.0;
                p.circle(30 * std::cos(a), -8 + 24 * std::sin(a), 14);
                p.fillStroke(hair);
            }
            // Filled without an outline to hide the puffs' inner lines, leaving just their bumpy
            // outer edge.
            p.ellipse(0, -16, 38, 26);
            p.fill(hair);
            break;
        case Hat::Bunny:
            for (int side : {-1, 1}) {
                // Saved and restored per ear, otherwise the second turn would add to the first and
                // the ears would not mirror.
                p.save();
                p.rotate(side * 12);
                p.ellipse(side * 10, -42, 8, 22);
                p.fillStroke(Rgb::hex(t.skin));
                p.ellipse(side * 10, -40, 4, 16);
                p.fill(Rgb::hex(t.accent));
                p.restore();
            }
            break;
        case Hat::Cat:
        case Hat::Tiger:
            for (int side : {-1, 1}) {
                // The factors are written as doubles because side is an int, and a non-constant
                // int inside a braced Point would be a narrowing conversion.
                p.poly({{side * 8.0, -24}, {side * 24.0, -40}, {side * 27.0, -14}});
                p.fillStroke(Rgb::hex(t.skin));
                p.poly({{side * 13.0, -23}, {side * 22.0, -33}, {side * 23.0, -18}});
                p.fill(Rgb::hex(0xf8c0c8));
            }
            break;
        case Hat::Bear:
            ears(p, Rgb::hex(t.skin), Rgb::hex(t.accent), 21, -21, 10);
            break;
        case Hat::Panda:
            // Uses the fixed dark colour rather than the theme's skin, so panda ears stay black in
            // any theme.
            ears(p, kDark, kDark.shade(0.2), 21, -21, 10);
            break;
        case Hat::Pharaoh:
            p.poly({{-26, -12}, {26, -12}, {34, 34}, {-34, 34}});
            p.fillStroke(Rgb::hex(0xf2bd3c));
            for (double y = -4; y < 34; y += 8) {
                p.rect(-33 + (y + 12) * 0.05, y, 66 - (y + 12) * 0.1, 4);
                p.fill(Rgb::hex(0x2f56a8));
            }
            break;
        case Hat::Hood:
            // With its centre 2 units up and a radius 9 larger than the head, the cloth shows 11
            // units above the head but 7 below.
            p.circle(0, -2, kR + 9);
            p.fillStroke(Rgb::hex(t.top));
            break;
        case Hat::FlameHair:
            for (int i = -2; i <= 2; ++i) {
                // Five tongues, each 20 wide at a step of 10, overlap at the base. Tips stand at y
                // = -48 in the middle, then -40 and -32. In C++ -1 % 2 is -1, so the sideways
                // nudge of 3 points outwards on both sides.
                p.poly({{i * 10.0 - 10, -14},
                        {i * 11.0 + (i % 2) * 3, -48 + std::abs(i) * 8.0},
                        {i * 10.0 + 10, -14}});
                p.fillStroke(Rgb::hex(0xf08a2c));
                p.poly({{i * 10.0 - 5, -16},
                        {i * 11.0, -36 + std::abs(i) * 8.0},
                        {i * 10.0 + 5, -16}});
                p.fill(Rgb::hex(0xf2e04a));
            }
            break;
        case Hat::Antennae:
            for (int side : {-1, 1}) {
                cairo_new_path(p.cr());
                cairo_move_to(p.cr(), side * 8, -24);
                cairo_curve_to(p.cr(), side * 10, -36, side * 18, -40, side * 20, -44);
                p.stroke(kDark, 2.5);
                p.circle(side * 20, -44, 4.5);
                p.fillStroke(kDark);
            }
            break;
        case Hat::Jester: {
            const Rgb a = Rgb::hex(t.top), b = Rgb::hex(t.bottom);
            for (int i = -1; i <= 1; ++i) {
                p.poly({{i * 12.0 - 10, -18},
                        {i * 30.0, -44 + std::abs(i) * 4.0},
                        {i * 12.0 + 10, -18}});
                p.fillStroke(i == 0 ? b : a);
                // The bell uses the same expressions as the tip of the point above, so the two
                // must be changed together.
                p.circle(i * 30.0, -44 + std::abs(i) * 4.0, 4);
                p.fillStroke(Rgb::hex(0xf2d24a));
            }
            break;
        }
        case Hat::Wolf:
            for (int side : {-1, 1}) {
                p.poly({{side * 6.0, -22}, {side * 22.0, -44}, {side * 28.0, -12}});
                p.fillStroke(Rgb::hex(t.skin));
                p.poly({{side * 12.0, -22}, {side * 21.0, -35}, {side * 24.0, -16}});
                p.fill(Rgb::hex(t.skin).shade(-0.35));
            }
            break;
        case Hat::Witch:
            // The hair colour is fixed here and ignores the theme's hair.
            p.roundRect(-31, -20, 62, 56, 18);
            p.fillStroke(Rgb::hex(0x4a2a5a));
            break;
        case Hat::Elf:
        case Hat::Goblin: {
            // Ear tips reach this far beyond the head's radius, so a goblin's ears are 8 units
            // longer than an elf's.
            const double len = t.hat == Hat::Goblin ? 22 : 14;
            for (int side : {-1, 1}) {
                p.poly({{side * 22.0, -8}, {side * (kR + len), -18}, {side * 24.0, 8}});
                p.fillStroke(Rgb::hex(t.skin));
            }
            break;
        }
        default:
            break;
    }
}

// Heads that are not a face with a hat: masks, helmets, creatures. False: none of these.
bool wholeHead(Pen& p, const Theme& t) {
    const Rgb skin = Rgb::hex(t.skin);
    const Rgb acc = Rgb::hex(t.accent);
    const Rgb steel = Rgb::hex(0xb9c4cf);
    cairo_t* cr = p.cr();
    // A case that returns true ends the drawing of the head, so it must paint its own skin and
    // face; the later steps, headgear included, are skipped. Anything painted behind the head is
    // already there.
    switch (t.hat) {
        case Hat::Robot:
            p.line(0, -28, 0, -40, steel.shade(-0.3), 3);
            p.circle(0, -42, 4);
            p.fillStroke(acc);
            p.roundRect(-26, -26, 52, 50, 9);
            p.fillStroke(steel);
            p.roundRect(-20, -14, 40, 16, 5);
            p.fill(kDark);
            // The theme's face goes on top of the dark visor, so light features such as the Glow
            // eyes stand out while dark ones blend in.
            face(p, t);
            for (double x = -12; x <= 12; x += 6) {
                p.rect(x - 2, 12, 4, 5);
                p.fill(steel.shade(-0.35));
            }
            p.rect(-30, -6, 4, 14);
            p.fillStroke(steel.shade(-0.2));
            p.rect(26, -6, 4, 14);
            p.fillStroke(steel.shade(-0.2));
            return true;
        case Hat::Skull:
            p.circle(0, -3, kR);
            p.fillStroke(skin);
            p.roundRect(-14, 12, 28, 16, 5);
            p.fillStroke(skin);
            for (double x : {-10.0, 10.0}) {
                p.ellipse(x, -2, 7, 8);
                p.fill(kDark);
            }
            p.poly({{0, 6}, {-3, 11}, {3, 11}});
            p.fill(kDark);
            // Gives four tooth lines, at -8, -2.7, 2.6 and 7.9; the step of 5.3 keeps the last one
            // within the limit.
            for (double x = -8; x <= 8; x += 5.3) p.line(x, 16, x, 26, kDark, 1.5);
            return true;
        case Hat::Pumpkin:
            p.rect(-3, -36, 6, 10);
            p.fillStroke(Rgb::hex(0x5a8a2a));
            // The middle lobe comes last so that it overlaps the two side lobes and its outline
            // forms the front ribs.
            for (double x : {-14.0, 14.0, 0.0}) {
                p.ellipse(x, 0, x == 0 ? 16 : 18, kR);
                p.fillStroke(skin);
            }
            p.poly({{-16, -6}, {-6, -6}, {-11, -14}});
            p.fill(Rgb::hex(0xffe066));
            p.poly({{16, -6}, {6, -6}, {11, -14}});
            p.fill(Rgb::hex(0xffe066));
            // The upper edge zigzags between y = 8 and 13 to leave teeth, and the straight lower
            // edge at 18 closes the grin.
            p.poly({{-16, 8},
                    {-8, 12},
                    {-4, 8},
                    {0, 13},
                    {4, 8},
                    {8, 12},
                    {16, 8},
                    {8, 18},
                    {-8, 18}});
            p.fill(Rgb::hex(0xffe066));
            return true;
        case Hat::Alien:
            p.ellipse(0, -4, 26, 32);
            p.fillStroke(skin);
            for (int side : {-1, 1}) {
                p.save();
                // Moving before turning makes each eye tilt about its own centre. The glint is
                // drawn in the same turned frame, so it tilts with the eye.
                p.translate(side * 11, 0);
                p.rotate(side * 25);
                p.ellipse(0, 0, 6, 10);
                p.fill(kDark);
                p.ellipse(-1.5, -4, 2, 3);
                p.fill(Rgb::hex(0xffffff, 0.8));
                p.restore();
            }
            p.line(-4, 17, 4, 17, skin.shade(-0.5), 2);
            return true;
        case Hat::Frog:
            p.ellipse(0, 4, 32, 24);
            p.fillStroke(skin);
            for (int side : {-1, 1}) {
                p.circle(side * 15, -17, 10);
                p.fillStroke(skin);
                p.circle(side * 15, -17, 6);
                p.fill(Rgb::hex(0xffffff));
                // The pupils are shifted by 1 to the right on both sides, not mirrored, so both
                // eyes look the same way.
                p.circle(side * 15 + 1, -16, 3.5);
                p.fill(kDark);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, -18, 6);
            cairo_curve_to(cr, -8, 16, 8, 16, 18, 6);
            p.stroke(kDark, 2.4);
            p.circle(-20, 10, 3);
            p.fill(Rgb::hex(0xf08a8a, 0.6));
            p.circle(20, 10, 3);
            p.fill(Rgb::hex(0xf08a8a, 0.6));
            return true;
        case Hat::Duck:
            // The shared skin circle is asked for here, since the head function won't reach its
            // own call after this case returns true.
            skinHead(p, t);
            eyes(p, -6, 9);
            p.ellipse(4, 8, 14, 6);
            p.fillStroke(acc);
            p.line(-8, 8, 16, 8, acc.shade(-0.4), 1.5);
            for (int i = -1; i <= 1; ++i) {
                p.ellipse(i * 4, -30, 3, 7);
                p.fillStroke(skin);
            }
            return true;
        case Hat::Astronaut:
            p.circle(0, 0, kR + 12);
            p.fillStroke(Rgb::hex(0xf2f2f2));
            skinHead(p, t);
            face(p, t);
            // The tinted glass has to follow the face so that it colours it. Its radius is 6 less
            // than the shell's, which leaves a white ring around it.
            p.circle(0, 0, kR + 6);
            p.fill(Rgb::hex(0x9fd8f8, 0.35));
            p.circle(0, 0, kR + 6);
            p.stroke(Rgb::hex(0x8a96a3), 3);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 1, kPi * 1.1, kPi * 1.45);
            p.stroke(Rgb::hex(0xffffff, 0.8), 4);
            p.roundRect(-20, kR + 6, 40, 8, 3);
            p.fillStroke(acc);
            return true;
        case Hat::Snowman:
            p.circle(0, 0, kR);
            p.fillStroke(skin);
            for (double x : {-10.0, 10.0}) {
                p.circle(x, -4, 3.5);
                p.fill(kDark);
            }
            p.poly({{-2, 1}, {22, 5}, {-2, 8}});
            p.fillStroke(Rgb::hex(0xf08a2c));
            for (int i = -2; i <= 2; ++i) {
                // The middle coal sits at y = 15 and the outer ones at 12, so the row curves up
                // into a smile.
                p.circle(i * 5.0, 15 + std::abs(i) * -1.5, 2);
                p.fill(kDark);
            }
            brimHat(p, kDark, -22, 28, -58, 17);
            // The band is as wide as the crown, 17 to each side, and is painted after the hat so
            // that it lies on top.
            p.rect(-17, -30, 34, 6);
            p.fill(Rgb::hex(0xd8433a));
            return true;
        case Hat::Ghost: {
            cairo_new_path(cr);
            cairo_arc(cr, 0, -2, kR + 2, kPi, 2 * kPi);
            cairo_line_to(cr, kR + 2, 30);
            // The hem goes left in four scallops of 15, so it ends at kR + 2 - 60. That meets the
            // left end of the dome squarely when kR is 28; another radius would need another step
            // or count.
            for (int i = 0; i < 4; ++i) {
                const double x0 = kR + 2 - i * 15;
                cairo_curve_to(cr, x0 - 4, 38, x0 - 11, 38, x0 - 15, 30);
            }
            cairo_close_path(cr);
            p.fillStroke(skin);
            for (double x : {-10.0, 10.0}) {
                p.ellipse(x, -4, 5, 8);
                p.fill(kDark);
            }
            p.ellipse(0, 12, 5, 6);
            p.fill(kDark);
            return true;
        }
        case Hat::Golem: {
            p.poly({{-26, -18},
                    {-12, -30},
                    {10, -29},
                    {27, -16},
                    {29, 10},
                    {18, 27},
                    {-16, 28},
                    {-29, 8}});
            p.fillStroke(skin);
            // The first entry spells out a tuple of doubles and thereby fixes the element type;
            // the plain braced entries after it convert to that type.
            for (auto [x0, y0, x1, y1] : {std::tuple{-18.0, -20.0, -8.0, -12.0},
                                          {16, -22, 8, -12},
                                          {-22, 12, -10, 20},
                                          {20, 6, 12, 20}}) {
                // A wide translucent line under a narrow bright one makes the crack glow.
                p.line(x0, y0, x1, y1, acc.alpha(0.4), 5);
                p.line(x0, y0, x1, y1, Rgb::hex(0xffd27a), 2);
            }
            face(p, t);
            p.line(-10, 14, 10, 14, acc, 3);
            return true;
        }
        case Hat::Galaxy: {
            const Rgb navy = Rgb::hex(t.top);
            p.poly({{-4, -30}, {0, -46}, {4, -30}});
            p.fillStroke(Rgb::hex(0xb0bcc8));
            p.circle(0, 0, kR + 3);
            p.fillStroke(navy);
            // All five stars lie clear of the visor, which spans y = -12 to 8 and is painted next.
            for (auto [x, y] : {std::pair{-14.0, -18.0}, {12, -22}, {20, 14}, {-20, 16}, {2, 22}}) {
                p.star(x, y, 3, 1.2, 4);
                p.fill(acc);
            }
            p.roundRect(-22, -12, 44, 20, 9);
            p.fillStroke(Rgb::hex(0x6a3fd6));
            p.roundRect(-18, -9, 36, 6, 3);
            p.fill(Rgb::hex(0xffffff, 0.35));
            for (double x : {-9.0, 9.0}) {
                p.ellipse(x, -1, 4, 2.5);
                p.fill(acc);
            }
            return true;
        }
        case Hat::CyberNinja:
            p.circle(0, 0, kR);
            p.fillStroke(Rgb::hex(t.top));
            p.roundRect(-24, -9, 48, 12, 6);
            p.fillStroke(acc.shade(-0.3));
            p.roundRect(-21, -7, 42, 8, 4);
            p.fill(acc);
            p.roundRect(-19, -6, 20, 3, 1.5);
            p.fill(Rgb::hex(0xffffff, 0.8));
            p.rect(-kR, -21, kR * 2, 6);
            p.fillStroke(Rgb::hex(0x3a4a5a));
            p.poly({{-kR + 2, -19}, {-kR - 16, -28}, {-kR - 12, -17}, {-kR - 18, -9}});
            p.fillStroke(acc);
            for (double y : {8.0, 13.0}) p.line(-12, y, 12, y, Rgb::hex(t.top).shade(0.25), 1.5);
            return true;
        case Hat::Spartan: {
            const Rgb bronze = Rgb::hex(0xd9a03a);
            cairo_new_path(cr);
            cairo_arc(cr, 0, -26, 30, kPi * 1.05, kPi * 1.95);
            cairo_line_to(cr, 26, -30);
            // Returns along the inner radius to leave a crest 6 thick. The negative variant is
            // needed because plain cairo_arc only goes towards larger angles and would run the
            // long way round, underneath.
            cairo_arc_negative(cr, 0, -26, 24, kPi * 1.95, kPi * 1.05);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0xa8263a));
            p.circle(0, 0, kR + 1);
            p.fillStroke(bronze);
            // A T-shaped opening: a wide slot for the eyes joined to a narrow one down to the
            // chin.
            p.poly({{-19, -10}, {19, -10}, {19, 0}, {6, 0}, {6, 22}, {-6, 22}, {-6, 0}, {-19, 0}});
            p.fill(kDark);
            for (double x : {-10.0, 10.0}) {
                p.ellipse(x, -5, 3.5, 3);
                p.fill(Rgb::hex(0xffffff, 0.9));
            }
            p.line(-16, -20, -6, -25, Rgb::hex(0xffffff, 0.5), 2.5);
            return true;
        }
        case Hat::KnightHelm:
            p.poly({{-4, -30}, {6, -46}, {14, -44}, {4, -28}});
            p.fillStroke(acc);
            p.roundRect(-28, -30, 56, 60, 22);
            p.fillStroke(steel);
            p.roundRect(-22, -6, 44, 8, 3);
            p.fill(kDark);
            p.line(0, 4, 0, 26, steel.shade(-0.35), 2);
            // Slits at y = 8, 13, 18 and 23, kept 6 units away from the centre ridge on both
            // sides.
            for (double y = 8; y < 24; y += 5) {
                p.line(-14, y, -6, y, kDark, 2);
                p.line(6, y, 14, y, kDark, 2);
            }
            p.line(-16, -22, -6, -26, Rgb::hex(0xffffff, 0.6), 3);
            return true;
        case Hat::Mummy:
            skinHead(p, t);
            p.save();
            p.circle(0, 0, kR);
            // The wrappings run from -30 to 30, so they are cut to the head circle; restoring
            // lifts that clip again.
            p.clipToPath();
            for (double y = -30; y < 30; y += 7) p.line(-30, y, 30, y + 5, skin.shade(-0.25), 2.2);
            p.restore();
            // The wrappings covered the inner half of the head's outline, so it is stroked once
            // more.
            p.circle(0, 0, kR);
            p.stroke(outlineOf(skin), p.outline());
            p.rect(-20, -6, 40, 8);
            p.fill(kDark);
            p.circle(-9, -2, 4);
            // The gradient reaches 6 but the circle stops at 4, so about a third of the colour is
            // left at the edge and this eye looks larger and softer than the other.
            p.fillRadial(acc, acc.alpha(0), -9, -2, 6);
            p.circle(9, -2, 3);
            p.fill(acc);
            return true;
        default:
            break;
    }
    return false;
}

// Marks, masks and hoods drawn over the bare head. True when they replace the face.
bool faceCover(Pen& p, const Theme& t) {
    // Returning true also makes the head function skip the headgear, so those cases must draw
    // their complete look. Panda, bear and tiger only add marks and fall through to false, which
    // lets the theme's face be painted over them.
    const Rgb skin = Rgb::hex(t.skin);
    const Rgb acc = Rgb::hex(t.accent);
    if (t.hat == Hat::Cyclops) {
        p.circle(0, -3, 10);
        p.fillStroke(Rgb::hex(0xffffff));
        p.circle(1, -2, 5);
        p.fill(kDark);
        p.circle(3, -5, 1.8);
        p.fill(Rgb::hex(0xffffff));
        p.line(-9, 12, 9, 12, kDark, 2.4);
        p.poly({{-4, -26}, {0, -38}, {4, -26}});
        p.fillStroke(acc);
        return true;
    }
    if (t.hat == Hat::Panda) {
        for (int side : {-1, 1}) {
            p.save();
            p.translate(side * 10, 0);
            // Turns the patches the opposite way on each side, so they mirror each other.
            p.rotate(side * -20);
            p.ellipse(0, 0, 7, 9);
            p.fill(kDark);
            p.restore();
        }
    }
    if (t.hat == Hat::Bear) {
        p.ellipse(0, 8, 11, 8);
        p.fillStroke(acc);
        p.ellipse(0, 5, 4, 3);
        p.fill(kDark);
    }
    if (t.hat == Hat::Tiger) {
        for (double x : {-8.0, 0.0, 8.0}) {
            p.poly({{x - 3, -27}, {x, -16}, {x + 3, -27}});
            p.fill(kDark);
        }
        p.poly({{-28, -4}, {-18, -2}, {-28, 2}});
        p.fill(kDark);
        p.poly({{28, -4}, {18, -2}, {28, 2}});
        p.fill(kDark);
    }
    if (t.hat == Hat::Luchador) {
        p.circle(0, 0, kR);
        p.fillStroke(Rgb::hex(t.top));
        for (double x : {-10.0, 10.0}) {
            p.poly({{x - 9, -8}, {x, -12}, {x + 9, -8}, {x, 6}});
            p.fillStroke(acc);
            p.ellipse(x, -3, 5, 5.5);
            p.fill(skin);
        }
        p.poly({{-4, -26}, {0, -14}, {4, -26}});
        p.fill(Rgb::hex(0xf2bd3c));
        p.ellipse(0, 13, 8, 5);
        p.fillStroke(skin);
        // The spread of 10 and y = -3 match the eye holes above. At a size of 0.8 an eye is about
        // 2.9 by 3.7 in half-widths, which fits the 5 by 5.5 hole.
        eyes(p, -3, 10, 0.8);
        p.line(-4, 13, 4, 13, kDark, 2);
        return true;
    }
    if (t.hat == Hat::NinjaHood) {
        p.circle(0, 0, kR);
        p.fillStroke(Rgb::hex(t.top));
        p.roundRect(-22, -10, 44, 14, 7);
        p.fillStroke(skin);
        // The slot spans y = -10 to 4, so its middle is -3, where the eyes are placed.
        eyes(p, -3, 9, 0.85);
        p.line(-15, -10, -5, -7, kDark, 2.5);
        p.line(15, -10, 5, -7, kDark, 2.5);
        p.rect(-kR, -20, kR * 2, 7);
        p.fillStroke(acc);
        p.poly({{-kR, -18}, {-kR - 14, -26}, {-kR - 12, -18}, {-kR - 16, -12}});
        p.fillStroke(acc);
        return true;
    }
    if (t.hat == Hat::Surgeon) {
        // The face is painted first so that the mask can hide its mouth. Returning true then keeps
        // it from being painted again over the mask.
        face(p, t);
        p.roundRect(-18, 2, 36, 18, 6);
        p.fillStroke(Rgb::hex(0xe8f4f0));
        p.line(-18, 6, -28, 2, Rgb::hex(0xe8f4f0), 1.5);
        p.line(18, 6, 28, 2, Rgb::hex(0xe8f4f0), 1.5);
        // With no further points the arc is closed by a straight line between its ends, which
        // gives a cap with a flat lower edge.
        p.arc(0, -8, kR + 1, kPi * 1.05, kPi * 1.95);
        p.fillStroke(Rgb::hex(t.top));
        return true;
    }
    return false;
}

}  // namespace

// The caller must have moved the origin to the centre of the head, as the shapes here use fixed
// offsets from it.
void head(Pen& p, const Theme& t) {
    behind(p, t);
    if (wholeHead(p, t)) return;
    skinHead(p, t);
    if (faceCover(p, t)) return;
    // The diver gets no face here, but its headgear is still drawn on the bare skin.
    if (t.hat != Hat::Diver) face(p, t);
    headgear(p, t);
}

}  // namespace art::costume
