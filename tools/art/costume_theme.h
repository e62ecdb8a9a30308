#pragma once
/// Costume themes: each of the game's outfits is a palette, a pattern, a headgear and a face.
/// A theme dresses the eleven body parts and draws the head; heads are drawn centred on the
/// face, of radius `kR`, in a picture at least 96 pixels square.
#include <set>
#include <string>

#include "tools/art/canvas.h"
#include "tools/art/sprite.h"

namespace art::costume {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kR = 28;  // face radius in head pictures
inline const Rgb kDark = Rgb::hex(0x2b2a33);

enum class Pattern {
    Plain,
    Stripes,
    Dots,
    Checks,
    Zigzag,
    Armor,
    Stars,
    Camo,
    Bones,
    Flames,
    Wraps,
    Suit,
    Scales,
    Diamonds,
    Spots
};
enum class Hat {
    None,
    Hair,
    Spiky,
    LongHair,
    Cap,
    TopHat,
    KnightHelm,
    NinjaHood,
    Pirate,
    Crown,
    Wizard,
    Cowboy,
    Viking,
    Chef,
    Santa,
    Headband,
    Bunny,
    Cat,
    Robot,
    Skull,
    Pumpkin,
    Alien,
    Clown,
    Mohawk,
    Afro,
    Beanie,
    Astronaut,
    Cyclops,
    Halo,
    Horns,
    Samurai,
    Pharaoh,
    Football,
    Police,
    Fireman,
    Army,
    Frog,
    Bear,
    Mummy,
    Bald,
    Gladiator,
    Goggles,
    Hood,
    Luchador,
    Jester,
    Graduate,
    Fedora,
    Antennae,
    Diver,
    IceCrown,
    FlameHair,
    Panda,
    Tiger,
    Surgeon,
    Slick,
    Duck,
    Wolf,
    Sailor,
    Spartan,
    Witch,
    Elf,
    Miner,
    Orc,
    Goblin,
    Cyborg,
    Sumo,
    Caveman,
    Straw,
    Headphones,
    Snowman,
    Ghost,
    Dragon,
    Golem,
    CyberNinja,
    Galaxy,
    DiamondCrown
};
enum class Face {
    Normal,
    Angry,
    Happy,
    Shades,
    Eyepatch,
    Beard,
    Mustache,
    Glow,
    Monocle,
    Stitches,
    Whiskers,
    Nose
};

struct Theme {
    const char* name;
    const char* keywords;  // lower case, space separated: matched against catalogue names
    unsigned skin, top, bottom, shoes, gloves, accent;
    Pattern pattern;
    Hat hat;
    Face face;
    bool bareArms;
};

int themeCount();
const Theme& themeAt(int index);
/// The theme a display name asks for, among those not yet given out: one of the same name,
/// else the first whose keywords include a word of the name. -1: none.
int themeFor(const std::string& displayName, const std::set<int>& used);

Rgb hairOf(const Theme& t);
Rgb beardOf(const Theme& t);
/// Fills a `w` by `h` area (already clipped by the caller) with the theme's pattern.
void pattern(Pen& p, const Theme& t, double w, double h, double seed);

// Body parts: limbs hang from their joint at the top edge.
Sprite upperArm(const std::string& name, const Theme& t);
Sprite lowerArm(const std::string& name, const Theme& t);
Sprite upperLeg(const std::string& name, const Theme& t);
Sprite lowerLeg(const std::string& name, const Theme& t);
Sprite chest(const std::string& name, const Theme& t);
Sprite hip(const std::string& name, const Theme& t);

/// The whole head, centred on the origin.
void head(Pen& p, const Theme& t);
/// Hair and hats over a bare head (costume_headgear.cpp).
void headgear(Pen& p, const Theme& t);

// Pieces the faces and the headgear share.
void eyes(Pen& p, double y = -2, double spread = 10, double size = 1.0);
void smile(Pen& p, double y = 9, double w = 8, double lift = 4);
void brimHat(Pen& p, const Rgb& c, double brimY, double brimHalf, double crownTop,
             double crownHalf);

}  // namespace art::costume
