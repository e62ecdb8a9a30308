// Body parts of a costume: torso, hip and limbs in the theme's cloth and pattern.
#include <cmath>

#include "tools/art/costume_theme.h"

namespace art::costume {

// Builds the arm, leg, chest and hip sprites of a costume from one Theme. Each builder returns a
// Sprite whose draw callback holds the Theme by reference, so the Theme must outlive the sprite.
// Arms and legs share the limb routine, and patterned arms and the chest lay this cloth pattern
// over a flat fill. The pattern covers a box from (0, 0) to (w, h) and spills past its edges, so
// callers clip to the part's shape first and stroke the outline again afterwards. The seed moves
// only the scattered motifs.
void pattern(Pen& p, const Theme& t, double w, double h, double seed) {
    const Rgb base = Rgb::hex(t.top);
    const Rgb acc = Rgb::hex(t.accent);
    switch (t.pattern) {
        case Pattern::Plain:
            p.rect(0, h * 0.55, w, h * 0.45);
            p.fill(base.shade(-0.08));
            break;
        case Pattern::Stripes:
            for (double y = 6; y < h; y += 12) {
                p.rect(0, y, w, 5);
                p.fill(acc);
            }
            break;
        case Pattern::Dots:
            // The row's own y sets its offset: y = 6 starts at x = 3, y = 18 at 9, y = 30 at 3
            // again, so neighbouring rows are staggered by half a step.
            for (double y = 6; y < h; y += 12)
                for (double x = std::fmod(y * 0.5, 12); x < w; x += 12) {
                    p.circle(x, y, 3);
                    p.fill(acc);
                }
            break;
        case Pattern::Checks:
            // Cells whose column and row add up to an odd number are painted, so the corner cell
            // stays bare and its neighbour at x = 10 is filled.
            for (double y = 0; y < h; y += 10)
                for (double x = 0; x < w; x += 10)
                    if ((static_cast<int>(x / 10) + static_cast<int>(y / 10)) % 2) {
                        p.rect(x, y, 10, 10);
                        p.fill(acc.alpha(0.75));
                    }
            break;
        case Pattern::Zigzag: {
            for (double y = 8; y < h; y += 16) {
                std::vector<Point> pts;
                // Points alternate 4 above and 4 below the row: x = 12 gives 1 and y + 4, x = 20
                // gives 2 and y - 4. The run starts and ends outside the box so the line has no
                // visible ends.
                for (double x = -4; x <= w + 8; x += 8)
                    pts.push_back({x, y + (static_cast<int>(x / 8) % 2 ? 4 : -4)});
                p.poly(pts, false);
                p.stroke(acc, 3);
            }
            break;
        }
        case Pattern::Armor:
            for (double y = 4; y < h; y += 14) {
                p.roundRect(2, y, w - 4, 11, 4);
                p.fillStroke(base.shade(0.12), base.shade(-0.35));
                p.line(6, y + 3, w - 6, y + 3, Rgb::hex(0xffffff, 0.45), 1.5);
            }
            break;
        case Pattern::Stars:
            for (int i = 0; i < 6; ++i) {
                // A fixed scatter rather than a random one, so a sprite looks the same on each
                // run. With seed 1 and w = 56 the first positions are 13, 30.3 and 47.6, then 64.9
                // wraps to 8.9. A negative seed would give negative positions, because fmod keeps
                // the sign.
                const double x = std::fmod(seed * 13 + i * 17.3, w);
                const double y = std::fmod(seed * 7 + i * 23.1, h);
                p.star(x, y, 5, 2.2, 5);
                p.fill(acc);
            }
            break;
        case Pattern::Camo:
            for (int i = 0; i < 9; ++i) {
                const double x = std::fmod(seed * 11 + i * 19.7, w);
                const double y = std::fmod(seed * 5 + i * 13.3, h);
                p.ellipse(x, y, 7, 4.5);
                p.fill((i % 2 ? acc : base.shade(0.25)).alpha(0.9));
            }
            break;
        case Pattern::Bones:
            p.rect(w / 2 - 2.5, 0, 5, h);
            p.fill(acc);
            for (double y = 8; y < h - 4; y += 10) {
                p.roundRect(w * 0.18, y, w * 0.64, 4, 2);
                p.fill(acc);
            }
            break;
        case Pattern::Flames:
            for (double x = -6; x < w; x += 12) {
                p.poly({{x, h}, {x + 6, h * 0.45}, {x + 12, h}});
                p.fill(acc);
                p.poly({{x + 3, h}, {x + 6, h * 0.7}, {x + 9, h}});
                p.fill(Rgb::hex(0xf2e04a));
            }
            break;
        case Pattern::Wraps:
            // Starts above the box because each line drops 6 units on its way across.
            for (double y = -10; y < h + 10; y += 9) {
                p.line(0, y, w, y + 6, base.shade(-0.2), 2);
            }
            if (t.hat == Hat::NinjaHood) {
                p.rect(0, h * 0.62, w, 5);
                p.fill(acc);
            }
            break;
        case Pattern::Suit:
            p.poly({{w * 0.5, h}, {w * 0.28, 0}, {w * 0.72, 0}});
            p.fill(acc);
            p.line(w * 0.5, 4, w * 0.5, h, base.shade(-0.35), 1.6);
            // Buttons fall at 0.3, 0.52, 0.74 and 0.96 of the height, so there are four whatever
            // the size.
            for (double y = h * 0.3; y < h; y += h * 0.22) {
                p.circle(w * 0.5, y, 2.2);
                p.fill(base.shade(-0.45));
            }
            break;
        case Pattern::Scales:
            // Rows at y = 4, 20, 36 start at x = 0 and those between at 6, so each scale hangs
            // between two of the row above.
            for (double y = 4; y < h + 6; y += 8)
                for (double x = std::fmod(y, 16) < 8 ? 0 : 6; x < w + 6; x += 12) {
                    // cairo_arc draws a line from any current point to its start, so the path is
                    // emptied first. Angles 0 to pi trace the lower half, as y points down.
                    cairo_new_path(p.cr());
                    cairo_arc(p.cr(), x, y, 6, 0, kPi);
                    p.stroke(base.shade(-0.3), 1.6);
                }
            break;
        case Pattern::Diamonds:
            for (double y = 0; y < h + 10; y += 14)
                for (double x = std::fmod(y, 28) < 14 ? 0 : 7; x < w + 7; x += 14) {
                    p.poly({{x, y - 5}, {x + 5, y}, {x, y + 5}, {x - 5, y}});
                    p.fill(acc.alpha(0.8));
                }
            break;
        case Pattern::Spots:
            for (int i = 0; i < 5; ++i) {
                const double x = std::fmod(seed * 17 + i * 23.0, w);
                const double y = std::fmod(seed * 3 + i * 15.0, h);
                p.circle(x, y, 3.5 + (i % 3));
                p.fill(base.shade(-0.22));
            }
            break;
    }
}

namespace {

// A limb segment from its joint at the top, `w` wide and `h` long, with an optional end
// piece (hand, shoe) at the bottom.
void limb(Pen& p, const Theme& t, double w, double h, Rgb cloth, bool patterned, double seed) {
    // The 1.5 inset leaves room for the outer half of the default 2.5 outline, and a radius of
    // half the width rounds the ends fully.
    p.roundRect(1.5, 1.5, w - 3, h - 3, (w - 3) / 2);
    p.fillStroke(cloth);
    if (patterned) {
        p.save();
        p.roundRect(1.5, 1.5, w - 3, h - 3, (w - 3) / 2);
        p.clipToPath();
        Theme shifted = t;
        // The pattern reads its base colour from the theme's top, so the cloth is packed back into
        // 0xRRGGBB in a copy. A channel of 0.5 becomes 128, or 0x80; alpha is dropped.
        shifted.top = static_cast<unsigned>(std::lround(cloth.r * 255)) << 16 |
                      static_cast<unsigned>(std::lround(cloth.g * 255)) << 8 |
                      static_cast<unsigned>(std::lround(cloth.b * 255));
        pattern(p, shifted, w, h, seed);
        p.restore();
        // The pattern has painted over the inner half of the outline, and clipping consumed the
        // path, so the shape is built again and stroked.
        p.roundRect(1.5, 1.5, w - 3, h - 3, (w - 3) / 2);
        p.stroke(outlineOf(cloth), p.outline());
    }
    p.line(w * 0.3, 6, w * 0.3, h - 8, Rgb::hex(0xffffff, 0.22), 2);
}

void hand(Pen& p, double cx, double cy, double r, const Rgb& c) {
    p.circle(cx, cy, r);
    p.fillStroke(c);
    p.line(cx - r * 0.5, cy - r * 0.1, cx + r * 0.3, cy - r * 0.1, outlineOf(c).alpha(0.6), 1.3);
}

Rgb gloveOf(const Theme& t) {
    // Zero stands for no gloves, so pure black gloves can't be chosen; use a near black.
    return Rgb::hex(t.gloves ? t.gloves : t.skin);
}

}  // namespace

Sprite upperArm(const std::string& name, const Theme& t) {
    Sprite s{name, 22, 46, {}, 0.5, 0.12};
    s.draw = [&t](Pen& p) {
        const Rgb cloth = t.bareArms ? Rgb::hex(t.skin) : Rgb::hex(t.top);
        limb(p, t, 22, 46, cloth, !t.bareArms, 3);
        if (t.bareArms) {
            // Bare arms still get a short sleeve, drawn after the limb so that it covers the
            // shoulder end.
            p.roundRect(1.5, 1.5, 19, 12, 6);
            p.fillStroke(Rgb::hex(t.top));
        }
    };
    return s;
}

Sprite lowerArm(const std::string& name, const Theme& t) {
    Sprite s{name, 22, 50, {}, 0.5, 0.12};
    s.draw = [&t](Pen& p) {
        const Rgb cloth = t.bareArms ? Rgb::hex(t.skin) : Rgb::hex(t.top);
        p.save();
        p.translate(1, 0);
        limb(p, t, 20, 40, cloth, !t.bareArms, 7);
        p.restore();
        if (!t.bareArms) {
            p.rect(3, 31, 16, 5);
            p.fillStroke(Rgb::hex(t.accent));
        }
        // Drawn last so the hand hides the limb's end and overlaps the cuff. Its lower edge is at
        // 48.5, inside the 50 high sprite.
        hand(p, 11, 40, 8.5, gloveOf(t));
    };
    return s;
}

Sprite upperLeg(const std::string& name, const Theme& t) {
    Sprite s{name, 26, 52, {}, 0.5, 0.12};
    s.draw = [&t](Pen& p) { limb(p, t, 26, 52, Rgb::hex(t.bottom), false, 5); };
    return s;
}

Sprite lowerLeg(const std::string& name, const Theme& t) {
    Sprite s{name, 34, 56, {}, 0.36, 0.1};
    s.draw = [&t](Pen& p) {
        p.save();
        p.translate(1, 0);
        limb(p, t, 24, 46, Rgb::hex(t.bottom), false, 9);
        p.restore();
        const Rgb shoe = Rgb::hex(t.shoes);
        // The shoe runs to x = 32 while the leg stops near 25, so the toe points right.
        p.roundRect(2, 40, 30, 14, 6);
        p.fillStroke(shoe);
        p.rect(3, 50, 28, 3);
        p.fill(shoe.shade(-0.4));
        p.line(6, 43, 18, 43, Rgb::hex(0xffffff, 0.3), 2);
    };
    return s;
}

Sprite chest(const std::string& name, const Theme& t) {
    Sprite s{name, 56, 76, {}, 0.5, 0.08};
    s.draw = [&t](Pen& p) {
        const Rgb top = Rgb::hex(t.top);
        // Filling, clipping and stroking each get a freshly built path, since cairo_clip clears
        // the one it uses.
        auto shape = [&p] {
            cairo_t* cr = p.cr();
            cairo_new_path(cr);
            cairo_move_to(cr, 10, 4);
            cairo_line_to(cr, 46, 4);
            cairo_curve_to(cr, 54, 6, 54, 14, 53, 22);
            cairo_line_to(cr, 48, 72);
            cairo_line_to(cr, 8, 72);
            cairo_line_to(cr, 3, 22);
            cairo_curve_to(cr, 2, 14, 2, 6, 10, 4);
            cairo_close_path(cr);
        };
        shape();
        p.fill(top);
        p.save();
        shape();
        p.clipToPath();
        pattern(p, t, 56, 76, 1);
        p.restore();
        shape();
        p.stroke(outlineOf(top), p.outline());
        // Neck opening and a belt line where the hip hangs.
        p.arc(28, 4, 8, 0, kPi);
        p.fillStroke(Rgb::hex(t.skin));
        p.rect(7, 64, 42, 7);
        p.fillStroke(Rgb::hex(t.bottom).shade(-0.25));
        p.rect(24, 63, 8, 9);
        p.fillStroke(Rgb::hex(0xf2bd3c));
        // The emblem depends on the theme's exact name, so renaming that theme silently drops it.
        if (std::string(t.name) == "Superhero") {
            // The hero's emblem.
            p.poly({{28, 24}, {40, 30}, {28, 48}, {16, 30}});
            p.fillStroke(Rgb::hex(t.accent));
            p.star(28, 33, 6, 2.6, 5);
            p.fill(Rgb::hex(t.bottom));
        }
    };
    return s;
}

Sprite hip(const std::string& name, const Theme& t) {
    Sprite s{name, 52, 30, {}, 0.5, 0.2};
    s.draw = [&t](Pen& p) {
        const Rgb c = Rgb::hex(t.bottom);
        // The point at (26, 18) cuts the notch between the legs.
        p.poly({{4, 3}, {48, 3}, {50, 27}, {30, 27}, {26, 18}, {22, 27}, {2, 27}});
        p.fillStroke(c);
        p.rect(4, 3, 44, 6);
        p.fillStroke(c.shade(-0.2));
        p.line(8, 12, 8, 24, Rgb::hex(0xffffff, 0.22), 2);
    };
    return s;
}

}  // namespace art::costume
