// Head pieces (upright as worn, sitting on the head at y = 0) and leg pieces (around the
// ankle at (0, -34), toe towards +x).
#include <cmath>

#include "tools/art/weapon_shape.h"

namespace art::weapon {

Shape helmetSpike() {
    // Takes the width, top, bottom and pivot of the piece, then a drawing in those same
    // coordinates: x runs from 0 to 80 and the pivot (40, 0) is the middle of the brim.
    return make(80, -74, 4, 40, 0, [](Pen& p) {
        p.poly({{34, -40}, {40, -74}, {46, -40}});
        p.fillStroke(kSteel);
        p.arc(40, 0, 36, kPi, 2 * kPi);
        p.fillStroke(kSteelDark);
        p.rect(2, -6, 76, 9);
        p.fillStroke(kSteel);
        // Rivets land at x = 10, 22, 34, 46, 58 and 70; the next step, 82, would pass the end of
        // the band.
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
        // Each ring follows the taper: at i = 3, t is 0.5, so it is centred on x = 42 with half
        // width 7 and runs from 35 to 49, the horn's edges at that height. Starting at 1 and
        // stopping before 6 leaves out the base and the tip, where the width would be zero.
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
        // Squashes the round saw into a disc seen nearly edge on: radius 48 becomes about 18
        // vertically. The restore below ends this before the glow ring is stroked, so the ring's
        // line keeps an even width.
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
            // Gives heights 40, 50, 66, 50, 40, tallest in the middle.
            const double h = i == 2 ? 66 : (i % 2 ? 50 : 40);
            p.poly({{x - 6, -16}, {x, -h}, {x + 6, -16}});
            p.fillStroke(kSteel);
        }
        // Painted after the blades, because its top at y = -22 hides their bases at y = -16.
        p.poly({{4, 2}, {86, 2}, {84, -22}, {6, -22}});
        p.fillStroke(kGold);
        for (double x : {20.0, 45.0, 70.0}) {
            p.circle(x, -10, 4.5);
            p.fillStroke(x == 45 ? kRed : kBlue);
        }
    });
}

Shape bootBlade() {
    return bootShape(
        [](Pen& p) {
            // The blade goes down before the boot, so the boot is on top wherever they overlap.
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
            // Sole spikes start at x = -12, -2, 8, 18, 28 and 38, with their tips at y = 30.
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
    // Drawn from x = 0 instead of around the ankle at x = 0, so the pivot is given as (42, -34),
    // in line with the arm and the disc's centre.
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
            // The posts reach down to y = 30, two units into the runner that starts at y = 28, so
            // no gap shows between them.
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

}  // namespace art::weapon
