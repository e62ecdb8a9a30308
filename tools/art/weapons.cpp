// Weapons. Each weapon is drawn once in weapon space (weapon_shape.h), and that one drawing
// is framed four ways: held on the fighter, on the store list button, large in the store
// panel, and the small second-hand piece. Hand weapons point along +x with the grip at the
// pivot; head pieces are drawn upright as worn with the pivot where they sit on the head; leg
// pieces are drawn as worn on an upright leg, toe towards +x, with the pivot at the ankle.
#include <cmath>
#include <cstdio>
#include <set>

#include "tools/art/sprite.h"
#include "tools/art/weapon_shape.h"

namespace art {
namespace {

using namespace weapon;

enum class Slot { Hands, Head, Legs };

// One table row with its shapes already built. The button and store sprites copy the whole record
// into their draw functions, so it need not outlive the loop pass that fills it.
struct WeaponArt {
    std::string asset;
    Slot slot = Slot::Hands;
    Rgb tint;  // button background
    Shape shape;
    Shape clone;  // the second-hand piece
};

// A row of the weapon table. Shapes are given as functions, so they are built only when addWeapons
// calls them.
struct Entry {
    const char* asset;
    Slot slot;
    unsigned tint;
    Shape (*shape)();
    // The second-hand piece: a plain grip, a copy, a shorter copy, or a drawing of its own.
    enum { Grip, Same, Short, None, Own } clone;
    // Must be set in a row marked Own, since addWeapons calls it there without a null check; other
    // rows leave it null.
    Shape (*own)() = nullptr;
};

// The asset text becomes part of the sprite names and is compared exactly with the catalogue's
// asset names, so changing one here renames four sprites. Rows are emitted in this order.
const Entry kEntries[] = {
    {"sword", Slot::Hands, 0x5b8bd6, sword, Entry::Short},
    {"katana", Slot::Hands, 0x4a4f7a, katana, Entry::Short},
    {"axe", Slot::Hands, 0x9c6b3a, axe, Entry::Short},
    {"battleaxe", Slot::Hands, 0x7a4a2e, battleaxe, Entry::Grip},
    {"hammer", Slot::Hands, 0x8a5a3c, hammer, Entry::Grip},
    {"warhammer", Slot::Hands, 0x4f4a5a, warhammer, Entry::Grip},
    {"mace", Slot::Hands, 0x5f5868, mace, Entry::Short},
    {"spear", Slot::Hands, 0xa8433a, spear, Entry::Grip},
    {"trident", Slot::Hands, 0x2f8f8a, trident, Entry::Grip},
    {"scythe", Slot::Hands, 0x3d3347, scythe, Entry::Grip},
    {"dagger", Slot::Hands, 0x55606e, dagger, Entry::Same},
    {"machete", Slot::Hands, 0x5b7a3a, machete, Entry::Same},
    {"club", Slot::Hands, 0x8a6a3a, club, Entry::Grip},
    {"bat", Slot::Hands, 0x3550a8, bat, Entry::Grip},
    {"lightsaber", Slot::Hands, 0x1f3550, lightsaber, Entry::Short},
    {"pickaxe", Slot::Hands, 0x6a6f78, pickaxe, Entry::Grip},
    {"sickle", Slot::Hands, 0x6b8a3a, sickle, Entry::Same},
    {"halberd", Slot::Hands, 0x7a5a2a, halberd, Entry::Grip},
    {"shield", Slot::Hands, 0xa8433a, shield, Entry::Grip},
    {"pistol", Slot::Hands, 0x4a4a55, pistol, Entry::Same},
    {"shotgun", Slot::Hands, 0x7a5030, shotgun, Entry::Grip},
    {"rifle", Slot::Hands, 0x4d5a3a, rifle, Entry::Grip},
    {"minigun", Slot::Hands, 0x5d6670, minigun, Entry::Grip},
    {"bazooka", Slot::Hands, 0x5f7c3c, bazooka, Entry::Grip},
    {"grenade_launcher", Slot::Hands, 0x556b2f, grenadeLauncher, Entry::Grip},
    {"laser_gun", Slot::Hands, 0x2aa3b8, laserGun, Entry::Same},
    {"bow", Slot::Hands, 0x8a6a3a, bow, Entry::Grip},
    {"crossbow", Slot::Hands, 0x6a5a4a, crossbow, Entry::Grip},
    {"boomerang", Slot::Hands, 0xc7783a, boomerang, Entry::Same},
    {"shuriken", Slot::Hands, 0x3a3f4a, shuriken, Entry::Same},
    {"chainsaw", Slot::Hands, 0xd9782a, chainsaw, Entry::Grip},
    {"flamethrower", Slot::Hands, 0xc9452c, flamethrower, Entry::Grip},
    {"wand", Slot::Hands, 0x7a4aa8, wand, Entry::Same},
    {"staff", Slot::Hands, 0x6b3f8f, staff, Entry::Grip},
    {"guitar", Slot::Hands, 0xb8332a, guitar, Entry::Grip},
    {"frying_pan", Slot::Hands, 0x4a4750, fryingPan, Entry::Grip},
    {"wrench", Slot::Hands, 0x6a7580, wrench, Entry::Same},
    {"chain_flail", Slot::Hands, 0x5a5060, chainFlail, Entry::Grip},
    {"nunchaku", Slot::Hands, 0xb89a3a, nunchaku, Entry::Same},
    {"saw_blade", Slot::Hands, 0x8a3a3a, sawBladeWeapon, Entry::Grip},
    {"paper_plane", Slot::Hands, 0x4a90d9, paperPlane, Entry::Same},
    {"magnet", Slot::Hands, 0xb83a3a, magnet, Entry::Grip},
    {"lightning_rod", Slot::Hands, 0x3a4a8a, lightningRod, Entry::Grip},
    {"meteor_staff", Slot::Hands, 0xa84a2a, meteorStaff, Entry::Grip},
    {"sound_cannon", Slot::Hands, 0xc99a2a, soundCannon, Entry::Grip},
    {"double_blade", Slot::Hands, 0x8a2f3a, doubleBlade, Entry::Own, doubleBladeHalf},
    {"helmet_spike", Slot::Head, 0x6a7580, helmetSpike, Entry::None},
    {"horn", Slot::Head, 0xc9a86a, horn, Entry::None},
    {"halo_saw", Slot::Head, 0xd9a82a, haloSaw, Entry::None},
    {"laser_visor", Slot::Head, 0xa8332a, laserVisor, Entry::None},
    {"crown_blades", Slot::Head, 0xc99a2a, crownBlades, Entry::None},
    {"boot_blade", Slot::Legs, 0x4a4f5a, bootBlade, Entry::None},
    {"spiked_boot", Slot::Legs, 0x7a502b, spikedBoot, Entry::None},
    {"rocket_boot", Slot::Legs, 0xb8332a, rocketBoot, Entry::None},
    {"knee_saw", Slot::Legs, 0x5a5f6a, kneeSaw, Entry::None},
    {"ice_skate", Slot::Legs, 0x4aa8d9, iceSkate, Entry::None},
};

// ---- framing --------------------------------------------------------------------------

constexpr double kPad = 4;

Sprite held(const std::string& name, const Shape& s) {
    Sprite out;
    out.name = name;
    out.width = static_cast<int>(std::ceil(s.length + 2 * kPad));
    out.height = static_cast<int>(std::ceil(s.bottom - s.top + 2 * kPad));
    // The pivot is a fraction of the rounded-up size, not of the exact one, so multiplying it back
    // by the sprite's size gives the grip's true position.
    out.pivotX = (s.gripX + kPad) / out.width;
    out.pivotY = (s.gripY - s.top + kPad) / out.height;
    // Captures the shape by value, because the sprite is drawn after this function has returned
    // and the caller's shape may be gone.
    out.draw = [s](Pen& p) {
        // Moves the shape's top left corner (0, top) to (kPad, kPad); top is usually negative, so
        // this shifts the drawing down.
        p.translate(kPad, kPad - s.top);
        s.draw(p);
    };
    return out;
}

// The weapon turned to point up and to the right, scaled to fill `fill` of a square.
void diagonal(Pen& p, const Shape& s, double size, double fill, bool upright) {
    const double angle = upright ? 0 : -40;
    const double a = angle * kPi / 180;
    const double w = s.length, h = s.bottom - s.top;
    // Size of the box around the turned shape; the absolute values matter because the sine of -40
    // degrees is negative. A 100 by 20 shape turns into about 89.5 by 79.6, and the larger side
    // sets the scale: at size 128 and fill 0.8, k is 102.4 / 89.5, about 1.14.
    const double bw = std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a));
    const double bh = std::fabs(w * std::sin(a)) + std::fabs(h * std::cos(a));
    const double k = size * fill / std::max(bw, bh);
    p.save();
    // Read these steps from the last to the first: the shape's centre goes to the origin, is
    // turned and scaled there, and then lands in the middle of the square. In another order it
    // would swing or scale away from the centre.
    p.translate(size / 2, size / 2);
    p.scale(k, k);
    p.rotate(angle);
    p.translate(-w / 2, -(s.top + s.bottom) / 2);
    // Widens the outline when the shape is scaled down, so that it does not thin out with it: at k
    // = 0.5 the width is 7 units, which comes to 3.5 after scaling. From k = 1.4 upwards it stays
    // at 2.5 units.
    p.setOutline(2.5 * std::max(1.0, 1.4 / k));
    s.draw(p);
    p.setOutline(2.5);
    p.restore();
}

Sprite button(const std::string& name, const WeaponArt& w) {
    Sprite out;
    out.name = name;
    out.width = out.height = 128;
    // Holds its own copy of the record, since addWeapons reuses nothing of w after its loop pass
    // and drawing happens later.
    out.draw = [w](Pen& p) {
        p.roundRect(4, 4, 120, 120, 18);
        p.fillGradient(w.tint.shade(0.35), w.tint.shade(-0.15), 4, 124);
        p.roundRect(4, 4, 120, 120, 18);
        p.stroke(outlineOf(w.tint), 4);
        // A faint gloss over the upper half of the button, laid before the weapon so that it does
        // not lighten it.
        p.roundRect(10, 10, 108, 54, 14);
        p.fill(kWhite.alpha(0.12));
        // Head and leg pieces stay upright as worn; only hand weapons are tilted.
        diagonal(p, w.shape, 128, 0.8, w.slot != Slot::Hands);
    };
    return out;
}

Sprite store(const std::string& name, const WeaponArt& w) {
    Sprite out;
    out.name = name;
    out.width = out.height = 320;
    out.draw = [w](Pen& p) {
        p.circle(160, 160, 150);
        // The glow fades to full transparency at radius 150, so the disc has no visible rim on the
        // panel.
        p.fillRadial(w.tint.shade(0.55).alpha(0.9), w.tint.alpha(0.0), 160, 160, 150);
        // Twelve faint rays, one every 30 degrees. The angle is counted from zero each time, so
        // each pass must restore the pen; otherwise the moves and turns would add up.
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(160, 160);
            p.rotate(i * 30);
            p.poly({{0, 0}, {150, -14}, {150, 14}});
            p.fill(kWhite.alpha(0.08));
            p.restore();
        }
        diagonal(p, w.shape, 320, 0.86, w.slot != Slot::Hands);
    };
    return out;
}

}  // namespace

// Appends four sprites for each table row, then compares the table with the catalogue's asset
// names. A catalogue name without a drawing only prints a warning and does not stop the run; a
// drawing the catalogue does not name goes unreported.
void addWeapons(Registry& out, const CatalogueHints& hints) {
    std::set<std::string> known;
    for (const Entry& e : kEntries) {
        WeaponArt w;
        w.asset = e.asset;
        w.slot = e.slot;
        w.tint = Rgb::hex(e.tint);
        w.shape = e.shape();
        switch (e.clone) {
            case Entry::Same:
                w.clone = w.shape;
                break;
            case Entry::Short:
                w.clone = scaled(w.shape, 0.7);
                break;
            case Entry::Own:
                w.clone = e.own();
                break;
            // Pieces marked None get the plain grip as well, so every weapon has a _clone sprite
            // and the set of names stays the same for all slots.
            case Entry::Grip:
            case Entry::None:
                w.clone = gripPiece();
                break;
        }
        const std::string base = std::string("weapons/") + e.asset;
        out.push_back(held(base + "_held", w.shape));
        out.push_back(button(base + "_button", w));
        out.push_back(store(base + "_store", w));
        out.push_back(held(base + "_clone", w.clone));
        known.insert(e.asset);
    }
    // Runs after the loop because known must hold the whole table first; an earlier check would
    // report weapons that simply come later.
    for (const std::string& asset : hints.weaponAssets)
        if (!known.count(asset))
            std::fprintf(stderr,
                         "art: the catalogue names weapon asset \"%s\", which has no drawing\n",
                         asset.c_str());
}

}  // namespace art
