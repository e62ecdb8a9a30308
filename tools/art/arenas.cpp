// Arena backgrounds (landscape 16:9, drawn behind the fight, kept calm and a little hazy
// so that fighters stand out) and the tiling floor and wall pieces.
#include <cmath>
#include <numbers>

#include "tools/art/sprite.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
// Size shared by the five backgrounds. Many positions below are plain pixel numbers chosen for it,
// so changing it does not rescale the scenes. y grows downwards: a smaller y is higher up.
constexpr int kW = 1920, kH = 1080;

// Deterministic pseudo-random numbers, so every build draws the same arenas.
struct Dice {
    // Holds the seed at first, then the latest value. Each draw moves it on, so adding or removing
    // one draw changes everything random that follows in the same picture.
    unsigned state;
    double next() {
        // Unsigned overflow wraps by definition, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Drops the low eight bits, the least random ones in this kind of generator. The remaining
        // 24 bits divided by 2 to the 24th give a value from 0 up to but not including 1.
        return (state >> 8) / 16777216.0;
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

// Covers the whole canvas, so it has to be the first thing a scene draws.
void sky(Pen& p, unsigned top, unsigned bottom) {
    p.rect(0, 0, kW, kH);
    p.fillGradient(Rgb::hex(top), Rgb::hex(bottom), 0, kH);
}

// A ridge of hills or mountains across the picture, filled down to the bottom edge.
void ridge(Pen& p, Dice& d, double base, double amplitude, double roughness, const Rgb& c,
           bool peaks) {
    // The outline starts in the bottom left corner and ends in the bottom right one, which makes
    // the area under the crest a closed shape.
    std::vector<Point> pts{{0, kH}};
    // A random shift of the waves, so that ridges in one scene don't rise and fall together.
    const double phase = d.range(0, 6);
    // Both steps divide 1920 exactly (32 steps of 60, 80 of 24), so the last crest point lies on
    // the right edge. Another step could leave a slanting gap there.
    for (double x = 0; x <= kW; x += peaks ? 60 : 24) {
        // Two waves added together keep y between base - 1.35 and base + 0.35 amplitudes: base 700
        // with amplitude 180 gives 457 to 763. A larger roughness stretches the waves, so the
        // hills get wider.
        double y = base - amplitude * (0.5 + 0.5 * std::sin(x / (260 * roughness) + phase)) -
                   amplitude * 0.35 * std::sin(x / (90 * roughness) + phase * 2);
        // Jitter only raises a point, by up to 35% of the amplitude. It also costs one draw per
        // point, so switching peaks on alters later random values.
        if (peaks) y -= d.range(0, amplitude * 0.35);
        pts.push_back({x, y});
    }
    pts.push_back({kW, kH});
    p.poly(pts);
    p.fill(c);
}

void cloud(Pen& p, double x, double y, double s, const Rgb& c) {
    // Only the first entry spells out std::tuple; the braced ones after it are converted to that
    // type.
    for (auto [dx, dy, r] :
         {std::tuple{0.0, 0.0, 1.0}, {0.9, 0.2, 0.75}, {-0.9, 0.25, 0.7}, {0.4, -0.4, 0.7}}) {
        p.circle(x + dx * s, y + dy * s, r * s);
        p.fill(c);
    }
    // A flat slab across the lower part joins the four puffs into one body.
    p.rect(x - 1.5 * s, y + 0.1 * s, 3 * s, 0.8 * s);
    p.fill(c);
}

void tree(Pen& p, double x, double base, double h, const Rgb& leaves, const Rgb& trunk) {
    // The trunk goes first so that the lowest tier of leaves covers its top end.
    p.rect(x - h * 0.05, base - h * 0.35, h * 0.1, h * 0.35);
    p.fill(trunk);
    for (int i = 0; i < 3; ++i) {
        // Tiers get narrower and higher while each stays 0.4 h tall, so they overlap. For h = 200
        // they start 56, 100 and 144 above the base, and the top tip is at 224, a little above h
        // itself.
        const double w = h * (0.42 - i * 0.1);
        const double y = base - h * (0.28 + i * 0.22);
        p.poly({{x - w, y}, {x, y - h * 0.4}, {x + w, y}});
        p.fill(leaves.shade(i * 0.06));
    }
}

void city(Pen& p) {
    Dice d{11};
    sky(p, 0x3b2a6a, 0xf7a35c);
    p.circle(1380, 700, 150);
    p.fill(Rgb::hex(0xffd27a, 0.9));
    p.circle(1380, 700, 260);
    // The glow fades to zero alpha exactly at the circle's radius, so no rim shows.
    p.fillRadial(Rgb::hex(0xffe0a0, 0.35), Rgb::hex(0xffe0a0, 0), 1380, 700, 260);
    const Rgb layers[3] = {Rgb::hex(0x9a6a9a), Rgb::hex(0x6a4a80), Rgb::hex(0x3a2a56)};
    // Rows are painted from far to near, each darker and covering the one behind.
    for (int layer = 0; layer < 3; ++layer) {
        // Starting left of the picture lets the edge cut through the first building instead of
        // leaving a gap.
        double x = d.range(-120, -20);
        while (x < kW) {
            const double w = d.range(90, 190), h = d.range(140, 380) - layer * 40;
            // Nearer rows sit lower so the far ones show above them: tops lie between 440 and 680
            // in the first row, and between 680 and 920 in the last.
            const double top = 820 + layer * 80 - h;
            p.rect(x, top, w, kH - top);
            p.fill(layers[layer]);
            // The row test comes first, so only the far row spends a draw here. About three in ten
            // of its buildings get a mast.
            if (layer == 0 && d.next() < 0.3) {
                p.rect(x + w / 2 - 3, top - 50, 6, 50);
                p.fill(layers[layer]);
            }
            if (layer == 2) {
                // Windows are 12 wide and start before x + w - 20, which keeps them more than 8
                // pixels from the right wall. Each position takes a draw whether it is lit or not.
                for (double wy = top + 24; wy < kH - 20; wy += 34)
                    for (double wx = x + 14; wx < x + w - 20; wx += 28)
                        if (d.next() < 0.45) {
                            p.rect(wx, wy, 12, 16);
                            p.fill(Rgb::hex(0xffd27a, 0.75));
                        }
            }
            x += w + d.range(20, 90) + layer * 10;
        }
    }
}

void forest(Pen& p) {
    Dice d{23};
    sky(p, 0x6ec3f4, 0xd9f1ff);
    p.circle(300, 200, 80);
    p.fill(Rgb::hex(0xfff5b0));
    for (int i = 0; i < 6; ++i)
        cloud(p, d.range(100, 1800), d.range(120, 360), d.range(40, 70), Rgb::hex(0xffffff, 0.85));
    ridge(p, d, 700, 180, 1.2, Rgb::hex(0x9fd4a0), false);
    ridge(p, d, 820, 140, 0.9, Rgb::hex(0x6fb86a), false);
    for (int i = 0; i < 26; ++i) {
        const double x = d.range(0, kW);
        tree(p, x, d.range(860, 900), d.range(140, 220), Rgb::hex(0x3f8f4a), Rgb::hex(0x6b4a2a));
    }
    // Painted after the trees, with a crest between y 879 and 981, so it hides tree feet wherever
    // it rises above them.
    ridge(p, d, 960, 60, 0.7, Rgb::hex(0x4f9a45), false);
}

void desert(Pen& p) {
    Dice d{37};
    sky(p, 0xf2a65a, 0xfde3a7);
    p.circle(1500, 260, 110);
    p.fill(Rgb::hex(0xfff1c0, 0.95));
    // Flat-topped mesas: a far, paler row and a near one, each with bands of rock.
    for (int row = 0; row < 2; ++row) {
        const Rgb mesa = row == 0 ? Rgb::hex(0xe0a07a) : Rgb::hex(0xc8704a);
        const double base = row == 0 ? 800 : 840;
        double x = row == 0 ? -60 : 80;
        while (x < kW) {
            const double w = d.range(260, 480), h = d.range(180, 320) + row * 60;
            const double top = base - h;
            // Points are fractions of width and height, going up the left side, along the flat top
            // from 0.2 to 0.78 of the width, and down the right. Kept in a variable because it is
            // needed both to fill and to clip.
            const std::vector<Point> outline = {{x, base},
                                                {x + w * 0.08, top + h * 0.55},
                                                {x + w * 0.12, top + h * 0.5},
                                                {x + w * 0.16, top + h * 0.12},
                                                {x + w * 0.2, top},
                                                {x + w * 0.78, top},
                                                {x + w * 0.8, top + h * 0.1},
                                                {x + w * 0.86, top + h * 0.16},
                                                {x + w * 0.9, top + h * 0.6},
                                                {x + w, base}};
            p.poly(outline);
            p.fill(mesa);
            p.save();
            // The fill above used up the path, so it is set again as the clip. The bands can then
            // be plain rectangles that get cut to the rock's shape.
            p.poly(outline);
            p.clipToPath();
            p.rect(x, top, w, 18);
            p.fill(mesa.shade(0.15));
            for (double y = top + 50; y < base; y += d.range(40, 70)) {
                p.rect(x, y, w, 8);
                p.fill(mesa.shade(-0.1));
            }
            p.rect(x + w * 0.5, top, w * 0.5, h);
            p.fill(Rgb::hex(0x000000, 0.08));
            // A clip can only shrink, so without this the next mesa would be cut to the outline of
            // this one.
            p.restore();
            x += w + d.range(120, 380);
        }
    }
    ridge(p, d, 880, 60, 1.5, Rgb::hex(0xe8b070), false);
    for (int i = 0; i < 7; ++i) {
        const double x = d.range(60, 1860), base = d.range(900, 960), h = d.range(80, 140);
        const Rgb cactus = Rgb::hex(0x4f8a3a);
        p.roundRect(x - 12, base - h, 24, h, 12);
        p.fill(cactus);
        p.roundRect(x - 40, base - h * 0.7, 16, h * 0.35, 8);
        p.fill(cactus);
        // The link runs from the arm's outer side to 2 pixels inside the trunk, closing the gap
        // between them. For h = 100 the arm spans 70 to 35 above the base and the link 42 to 28.
        p.rect(x - 40, base - h * 0.42, 30, 14);
        p.fill(cactus);
    }
    ridge(p, d, 990, 40, 1.0, Rgb::hex(0xdca060), false);
}

void snow(Pen& p) {
    Dice d{41};
    sky(p, 0x9ec8e8, 0xeef6fb);
    for (int layer = 0; layer < 2; ++layer) {
        double x = -200;
        while (x < kW + 200) {
            const double w = d.range(380, 620), h = d.range(360, 560) - layer * 120;
            const double base = 820 + layer * 80;
            const Rgb rock = layer ? Rgb::hex(0x6a86a8) : Rgb::hex(0x8aa4c0);
            p.poly({{x, base}, {x + w / 2, base - h}, {x + w, base}});
            p.fill(rock);
            // At 0.74 of the height a peak is 0.13 w wide on either side of its middle, since 0.5
            // x (1 - 0.74) = 0.13. The cap's corners thus sit exactly on the slopes; the two inner
            // points make its ragged lower edge.
            p.poly({{x + w / 2 - w * 0.13, base - h * 0.74},
                    {x + w / 2, base - h},
                    {x + w / 2 + w * 0.13, base - h * 0.74},
                    {x + w / 2 + w * 0.05, base - h * 0.68},
                    {x + w / 2 - w * 0.03, base - h * 0.76}});
            p.fill(Rgb::hex(0xf8fbff));
            // Moving on by less than the full width makes neighbouring mountains overlap by 30%.
            x += w * 0.7;
        }
    }
    ridge(p, d, 930, 50, 1.3, Rgb::hex(0xf0f6fb), false);
    for (int i = 0; i < 18; ++i)
        tree(p, d.range(0, kW), d.range(940, 980), d.range(110, 170), Rgb::hex(0x2f6a5a),
             Rgb::hex(0x4a3a2a));
    // The flakes come last, so they fall in front of everything.
    for (int i = 0; i < 160; ++i) {
        p.circle(d.range(0, kW), d.range(0, kH), d.range(2, 5));
        p.fill(Rgb::hex(0xffffff, 0.8));
    }
}

void volcano(Pen& p) {
    Dice d{53};
    sky(p, 0x1a1030, 0x8a2a2a);
    for (int i = 0; i < 120; ++i) {
        p.circle(d.range(0, kW), d.range(0, 500), d.range(1, 2.5));
        p.fill(Rgb::hex(0xffffff, d.range(0.3, 0.9)));
    }
    p.poly({{560, 880}, {880, 330}, {1040, 330}, {1360, 880}});
    p.fill(Rgb::hex(0x3a2a30));
    p.circle(960, 300, 220);
    p.fillRadial(Rgb::hex(0xff8a3a, 0.6), Rgb::hex(0xff8a3a, 0), 960, 300, 220);
    // Centre 960 with radius 80 spans 880 to 1040, exactly the flat top of the cone drawn above.
    p.ellipse(960, 332, 80, 14);
    p.fill(Rgb::hex(0xffb347));
    // Lava streams winding down the slopes.
    cairo_t* cr = p.cr();
    // Each stream is an S-curve: the first control point is moved by bend from the start, the
    // second by the opposite amount from the end. The first stream runs 915, 845, 830, 760.
    for (auto [x0, bend, x1] :
         {std::tuple{915.0, -70.0, 760.0}, {960, 40, 990}, {1005, 90, 1140}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 336);
        cairo_curve_to(cr, x0 + bend, 480, x1 - bend, 640, x1, 880);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        p.stroke(Rgb::hex(0xf26a2a, 0.9), 18);
        // Stroking clears the path, so the same curve is built again for the thin bright core over
        // the wide band.
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 336);
        cairo_curve_to(cr, x0 + bend, 480, x1 - bend, 640, x1, 880);
        p.stroke(Rgb::hex(0xffc06a), 6);
    }
    ridge(p, d, 900, 120, 0.8, Rgb::hex(0x2a1c24), true);
    ridge(p, d, 990, 50, 1.0, Rgb::hex(0x1c1218), false);
    for (int i = 0; i < 30; ++i) {
        p.circle(d.range(600, 1320), d.range(120, 420), d.range(3, 7));
        p.fill(Rgb::hex(0xffb347, 0.8));
    }
}

}  // namespace

void addArenas(Registry& out) {
    const std::pair<const char*, void (*)(Pen&)> arenas[] = {{"arenas/1_back", city},
                                                             {"arenas/2_back", forest},
                                                             {"arenas/3_back", desert},
                                                             {"arenas/4_back", snow},
                                                             {"arenas/5_back", volcano}};
    for (const auto& [name, draw] : arenas) {
        Sprite s;
        s.name = name;
        s.width = kW;
        s.height = kH;
        // The sprite runs this later, after the loop is over, so the function pointer is captured
        // by copy.
        s.draw = [draw](Pen& p) {
            draw(p);
            // A light haze keeps the background behind the fighters.
            p.rect(0, 0, kW, kH);
            p.fill(Rgb::hex(0xffffff, 0.08));
        };
        out.push_back(s);
    }
    // Tiles: the floor repeats left to right, the wall top to bottom.
    Sprite floor;
    floor.name = "arenas/floor";
    floor.width = 256;
    floor.height = 64;
    floor.pivotY = 0;
    floor.draw = [](Pen& p) {
        p.rect(0, 0, 256, 64);
        p.fill(Rgb::hex(0x7a5a44));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 5; ++col) {
                // Odd rows shift by half a brick. In even rows the bricks at x -32 and 224 are cut
                // by the tile's edges, and their halves meet when tiles stand side by side.
                const double x = col * 64 + (row % 2 ? 32 : 0) - 32, y = 16 + row * 16;
                p.roundRect(x + 2, y + 2, 60, 12, 3);
                p.fill(Rgb::hex(0x8a6a52).shade(((col + row) % 3) * 0.04));
            }
        p.rect(0, 0, 256, 14);
        p.fill(Rgb::hex(0x5aa546));
        // Sixteen blades of 16 pixels fill the 256 exactly, so the fringe continues across tiles.
        // It hangs over the first brick row and must be drawn after it.
        for (double x = 0; x < 256; x += 16) {
            p.poly({{x, 14}, {x + 8, 22}, {x + 16, 14}});
            p.fill(Rgb::hex(0x5aa546));
        }
        p.rect(0, 0, 256, 4);
        p.fill(Rgb::hex(0x8ad070));
    };
    out.push_back(floor);
    // Earth below the floor: even in tone, so that it may be stretched or tiled.
    Sprite ground;
    ground.name = "arenas/ground";
    ground.width = 128;
    ground.height = 128;
    ground.draw = [](Pen& p) {
        p.rect(0, 0, 128, 128);
        p.fill(Rgb::hex(0x5e4230));
        // Seeded inside the function, so drawing the sprite again gives the same stones.
        Dice d{71};
        for (int i = 0; i < 18; ++i) {
            // Radii stay under 5, or 7.5 once widened, so no stone crosses the tile's edge and
            // gets cut at a seam.
            const double x = d.range(8, 120), y = d.range(8, 120), r = d.range(2, 5);
            p.ellipse(x, y, r * 1.5, r);
            p.fill(Rgb::hex(d.next() < 0.5 ? 0x4e3626 : 0x6e5040));
        }
    };
    out.push_back(ground);
    // The deep earth under a whole arena floor, to be stretched across the wide screens'
    // width: layered bands growing darker with depth, small stones throughout.
    Sprite earth;
    earth.name = "arenas/earth";
    earth.width = 512;
    earth.height = 384;
    earth.draw = [](Pen& p) {
        p.rect(0, 0, 512, 384);
        p.fillGradient(Rgb::hex(0x5e4230), Rgb::hex(0x3a281c), 0, 384);
        Dice d{97};
        for (double y = 30; y < 384; y += d.range(40, 70)) {
            // The outline runs right along the upper edge and back along the lower one. The upper
            // edge reaches at most y + 4 and the lower at least y + 7, so the two never cross.
            std::vector<Point> band{{0, y}};
            for (double x = 0; x <= 512; x += 32) band.push_back({x, y + d.range(-4, 4)});
            for (double x = 512; x >= 0; x -= 32) band.push_back({x, y + 10 + d.range(-3, 3)});
            p.poly(band);
            p.fill(Rgb::hex(0x2e2016, 0.25));
        }
        for (int i = 0; i < 140; ++i) {
            const double x = d.range(4, 508), y = d.range(4, 380), r = d.range(1.5, 3.5);
            p.ellipse(x, y, r * 1.6, r);
            p.fill(Rgb::hex(d.next() < 0.5 ? 0x4e3626 : 0x745444, 0.8));
        }
    };
    out.push_back(earth);
    Sprite wall;
    wall.name = "arenas/wall";
    wall.width = 64;
    wall.height = 256;
    wall.draw = [](Pen& p) {
        p.rect(0, 0, 64, 256);
        p.fill(Rgb::hex(0x4a4656));
        for (int row = 0; row < 8; ++row)
            for (int col = -1; col < 2; ++col) {
                // Eight rows of 32 fill the height, and an even number of rows lets the half-brick
                // shift carry on into the next tile. Column -1 supplies the brick cut by the left
                // edge in odd rows.
                const double x = col * 40 + (row % 2 ? 20 : 0), y = row * 32;
                p.roundRect(x + 3, y + 3, 34, 26, 4);
                // Adding 2 keeps the remainder from going negative when col is -1; a negative
                // amount would darken the brick instead of lightening it.
                p.fill(Rgb::hex(0x6a6678).shade(((row + col + 2) % 3) * 0.05));
            }
    };
    out.push_back(wall);
}

}  // namespace art
