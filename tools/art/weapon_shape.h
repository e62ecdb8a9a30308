#pragma once
/// Weapon drawings in "weapon space": x runs along the weapon from its butt (0) to its
/// working end (`length`), y across it (`top` to `bottom`); (`gripX`, `gripY`) is where it is
/// held. Shared colours and pieces, and one function per weapon.
#include <functional>
#include <numbers>
#include <vector>

#include "tools/art/canvas.h"

namespace art::weapon {

inline const Rgb kSteel = Rgb::hex(0xd8e0e8);
inline const Rgb kSteelDark = Rgb::hex(0x97a3b0);
inline const Rgb kGold = Rgb::hex(0xf2bd3c);
inline const Rgb kWood = Rgb::hex(0xb07a43);
inline const Rgb kWoodDark = Rgb::hex(0x7c502b);
inline const Rgb kLeather = Rgb::hex(0x5e3d2c);
inline const Rgb kBlack = Rgb::hex(0x3a3742);
inline const Rgb kRed = Rgb::hex(0xdb4a3d);
inline const Rgb kBlue = Rgb::hex(0x3f82dc);
inline const Rgb kOrange = Rgb::hex(0xf08a2c);
inline const Rgb kPurple = Rgb::hex(0x8b55d6);
inline const Rgb kCyan = Rgb::hex(0x4fd8ec);
inline const Rgb kWhite = Rgb::hex(0xf8f8f4);
inline constexpr double kPi = std::numbers::pi;

struct Shape {
    double length = 100;  // x extent [0, length]
    double top = -10;     // y extent [top, bottom]
    double bottom = 10;
    double gripX = 15;
    double gripY = 0;
    std::function<void(Pen&)> draw;
};

Shape make(double length, double top, double bottom, double gripX, double gripY,
           std::function<void(Pen&)> draw);
/// The same drawing at `k` times the size.
Shape scaled(const Shape& s, double k);
/// A plain wrapped grip, the second-hand piece of most two-handed weapons.
Shape gripPiece(const Rgb& c = kLeather);
/// A leg piece: `extra` draws it around the ankle at (0, -34), the pivot; `before` is how far
/// the picture reaches behind the ankle (negative).
Shape bootShape(std::function<void(Pen&)> extra, double length = 110, double top = -40,
                double bottom = 30, double before = -20);

// Pieces shared by several weapons.
void grip(Pen& p, double x0, double x1, double thick, const Rgb& c = kLeather, bool wraps = true);
void shaft(Pen& p, double x0, double x1, double thick, const Rgb& c = kWood);
void shine(Pen& p, double x0, double y0, double x1, double y1, double width = 1.6);
std::vector<Point> sampleCurve(double x0, double x1, int steps,
                               const std::function<double(double)>& y);
void spikes(Pen& p, double cx, double cy, double r, double len, int count, const Rgb& c,
            double turn = 0);
void sawDisc(Pen& p, double cx, double cy, double r, int teeth, const Rgb& c = kSteel);
void flame(Pen& p, double x, double y, double len, double width, double angle = 0);
void bolt(Pen& p, double x, double y, double s, const Rgb& c = Rgb::hex(0xffd83a));
/// A plain steel blade from x0 to the tip at x1, `half` wide, with a bevel line.
void straightBlade(Pen& p, double x0, double x1, double half, double tipLen, const Rgb& c = kSteel);
/// A boot around the ankle at (0, -34), toe towards +x.
void boot(Pen& p, const Rgb& c, double sole = 6);
void chainLinks(Pen& p, double x0, double x1, double y = 0);

// Blades, axes, blunt and pole weapons (weapon_melee.cpp).
Shape sword();
Shape katana();
Shape axe();
Shape battleaxe();
Shape hammer();
Shape warhammer();
Shape mace();
Shape spear();
Shape trident();
Shape scythe();
Shape dagger();
Shape machete();
Shape club();
Shape bat();
Shape lightsaber();
Shape pickaxe();
Shape sickle();
Shape halberd();
Shape shield();
Shape guitar();
Shape fryingPan();
Shape wrench();
Shape chainFlail();
Shape nunchaku();
Shape doubleBlade();
/// One blade of the double blade, for the second hand.
Shape doubleBladeHalf();

// Guns, bows and thrown weapons (weapon_ranged.cpp).
Shape pistol();
Shape shotgun();
Shape rifle();
Shape minigun();
Shape bazooka();
Shape grenadeLauncher();
Shape laserGun();
Shape bow();
Shape crossbow();
Shape boomerang();
Shape shuriken();
Shape paperPlane();
Shape sawBladeWeapon();

// Machines and magic (weapon_gadgets.cpp).
Shape chainsaw();
Shape flamethrower();
Shape wand();
Shape staff();
Shape magnet();
Shape lightningRod();
Shape meteorStaff();
Shape soundCannon();

// Head and leg pieces (weapon_worn.cpp).
Shape helmetSpike();
Shape horn();
Shape haloSaw();
Shape laserVisor();
Shape crownBlades();
Shape bootBlade();
Shape spikedBoot();
Shape rocketBoot();
Shape kneeSaw();
Shape iceSkate();

}  // namespace art::weapon
