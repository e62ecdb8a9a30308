// Costumes: sixty outfits in one style. Each outfit is a theme (palette, pattern, headgear
// and face); the theme dresses the eleven body parts, the store icon and the preview head.
// Limb pictures hang from their joint at the top edge; the head is centred on its picture.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <sstream>

#include "tools/art/sprite.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kR = 28;  // face radius in head pictures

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

// clang-format off
const Theme kThemes[] = {
    {"Stickman", "stick basic default classic", 0xf5d0a9, 0xf4f4f0, 0x3d5a99, 0x3a3742, 0, 0x3d5a99, Pattern::Plain, Hat::Hair, Face::Normal, false},
    {"Ninja", "ninja shinobi", 0xf0c8a0, 0x2b2a33, 0x2b2a33, 0x1f1e25, 0x2b2a33, 0xd8433a, Pattern::Wraps, Hat::NinjaHood, Face::Angry, false},
    {"Knight", "knight paladin armor armour", 0xf0c8a0, 0xb9c4cf, 0x8a96a3, 0x6a7580, 0x8a96a3, 0xc8372d, Pattern::Armor, Hat::KnightHelm, Face::Normal, false},
    {"Pirate", "pirate captain buccaneer", 0xe8b98c, 0xf4f0e6, 0x2f3b5c, 0x3a2a20, 0, 0xc8372d, Pattern::Stripes, Hat::Pirate, Face::Eyepatch, true},
    {"Cowboy", "cowboy sheriff western", 0xe8b98c, 0xc9843f, 0x3b5c8a, 0x6b4226, 0, 0xf2bd3c, Pattern::Suit, Hat::Cowboy, Face::Mustache, false},
    {"Viking", "viking norse barbarian", 0xf0c8a0, 0x8a6a4a, 0x5a4a3a, 0x4a3a2a, 0, 0xc9b27f, Pattern::Scales, Hat::Viking, Face::Beard, true},
    {"Wizard", "wizard mage sorcerer magician", 0xf0c8a0, 0x5b3fa8, 0x4a3590, 0x3a2a70, 0, 0xf2d24a, Pattern::Stars, Hat::Wizard, Face::Beard, false},
    {"Robot", "robot android mech", 0xb9c4cf, 0x9aa6b2, 0x6a7580, 0x4a5560, 0x6a7580, 0x4fd8ec, Pattern::Armor, Hat::Robot, Face::Glow, false},
    {"Skeleton", "skeleton skull bones", 0xf2efe4, 0x26232c, 0x26232c, 0x1a181f, 0xf2efe4, 0xf2efe4, Pattern::Bones, Hat::Skull, Face::Normal, false},
    {"Zombie", "zombie undead ghoul", 0x9cc27a, 0x6a7f9a, 0x5a4a3a, 0x3a3742, 0x9cc27a, 0x8a2f2f, Pattern::Spots, Hat::Hair, Face::Stitches, true},
    {"Astronaut", "astronaut space cosmonaut", 0xf0c8a0, 0xf2f2f2, 0xe0e0e0, 0x8a96a3, 0xe0e0e0, 0xf08a2c, Pattern::Suit, Hat::Astronaut, Face::Happy, false},
    {"Clown", "clown circus joker", 0xfaf4ec, 0xf2d24a, 0x3f82dc, 0xd8433a, 0xf4f4f0, 0xd8433a, Pattern::Dots, Hat::Clown, Face::Nose, false},
    {"Santa", "santa christmas xmas", 0xf5d0a9, 0xd8433a, 0xd8433a, 0x2b2a33, 0x2b2a33, 0xf4f4f0, Pattern::Suit, Hat::Santa, Face::Beard, false},
    {"Chef", "chef cook", 0xf5d0a9, 0xf8f8f4, 0x3a3742, 0x2b2a33, 0, 0xd8433a, Pattern::Diamonds, Hat::Chef, Face::Mustache, false},
    {"Police", "police cop officer", 0xe8b98c, 0x3050a0, 0x26355e, 0x1f1e25, 0, 0xf2bd3c, Pattern::Suit, Hat::Police, Face::Shades, false},
    {"Firefighter", "firefighter fireman", 0xf0c8a0, 0xc9a24a, 0x8a7a3a, 0x2b2a33, 0x2b2a33, 0xf2e04a, Pattern::Stripes, Hat::Fireman, Face::Normal, false},
    {"Soldier", "soldier army commando military marine", 0xe8b98c, 0x6b7f3a, 0x5a6b32, 0x3a3020, 0, 0x3a4a22, Pattern::Camo, Hat::Army, Face::Angry, false},
    {"Samurai", "samurai ronin shogun", 0xf0c8a0, 0xb8332a, 0x2b2a33, 0x1f1e25, 0x2b2a33, 0xf2bd3c, Pattern::Armor, Hat::Samurai, Face::Angry, false},
    {"Pharaoh", "pharaoh egypt tut", 0xd9a070, 0xf2bd3c, 0xf4f0e6, 0xc99a2a, 0, 0x2f56a8, Pattern::Stripes, Hat::Pharaoh, Face::Normal, true},
    {"King", "king royal monarch", 0xf5d0a9, 0xa8263a, 0x5a2a6a, 0x3a2a20, 0, 0xf2bd3c, Pattern::Suit, Hat::Crown, Face::Beard, false},
    {"Alien", "alien martian ufo et", 0x8fe07a, 0xb0bcc8, 0x8a96a3, 0x5a6570, 0x8fe07a, 0x8b55d6, Pattern::Suit, Hat::Alien, Face::Normal, false},
    {"Pumpkin", "pumpkin halloween jack", 0xf08a2c, 0x2b2a33, 0x4a2a5a, 0x1f1e25, 0x2b2a33, 0xf08a2c, Pattern::Stripes, Hat::Pumpkin, Face::Normal, false},
    {"Vampire", "vampire dracula count", 0xe6e2ea, 0x1f1e25, 0x1f1e25, 0x141318, 0, 0xa8163a, Pattern::Suit, Hat::Slick, Face::Angry, false},
    {"Devil", "devil demon imp", 0xe0503c, 0x2b2a33, 0x2b2a33, 0x1f1e25, 0xe0503c, 0xf2bd3c, Pattern::Flames, Hat::Horns, Face::Angry, true},
    {"Angel", "angel heaven saint", 0xf8dcc0, 0xf8f8f4, 0xf0f0ea, 0xf2bd3c, 0, 0xf2d24a, Pattern::Plain, Hat::Halo, Face::Happy, true},
    {"Superhero", "superhero hero super caped", 0xf0c8a0, 0x2f56a8, 0xd8433a, 0xd8433a, 0xd8433a, 0xf2d24a, Pattern::Plain, Hat::Hair, Face::Normal, false},
    {"Punk", "punk rocker mohawk", 0xf0c8a0, 0x2b2a33, 0x3a4f6e, 0x1f1e25, 0, 0xe04aa8, Pattern::Zigzag, Hat::Mohawk, Face::Angry, true},
    {"Disco", "disco dancer funky", 0x8a5a3a, 0xa84ad8, 0xf4f0e6, 0xf2bd3c, 0, 0xf2d24a, Pattern::Stars, Hat::Afro, Face::Shades, false},
    {"Footballer", "football soccer striker", 0xe8b98c, 0x2f9a4a, 0xf4f4f0, 0x1f1e25, 0, 0xf4f4f0, Pattern::Stripes, Hat::Spiky, Face::Happy, true},
    {"Quarterback", "quarterback rugby linebacker", 0xc08a5a, 0xc8372d, 0xf2f0e6, 0x1f1e25, 0, 0xf4f4f0, Pattern::Stripes, Hat::Football, Face::Normal, false},
    {"Boxer", "boxer boxing champion", 0xc08a5a, 0xd8433a, 0xd8433a, 0xf4f4f0, 0xd8433a, 0xf2bd3c, Pattern::Plain, Hat::Headband, Face::Angry, true},
    {"Luchador", "luchador wrestler lucha", 0xe8b98c, 0x2f9aa8, 0x2f9aa8, 0xf2bd3c, 0xf2bd3c, 0xe04aa8, Pattern::Diamonds, Hat::Luchador, Face::Normal, true},
    {"Frog", "frog toad", 0x6ec24a, 0x5aa83a, 0x4a8a2f, 0x3a6a22, 0x6ec24a, 0xf2e04a, Pattern::Spots, Hat::Frog, Face::Happy, true},
    {"Bear", "bear grizzly teddy", 0x9a6a3a, 0x8a5a2f, 0x7a4e2a, 0x5a3a20, 0x9a6a3a, 0xd9b08a, Pattern::Plain, Hat::Bear, Face::Happy, true},
    {"Cat", "cat kitty neko", 0xf0a860, 0xf0a860, 0xe0903a, 0xf4f0e6, 0xf0a860, 0xf8e0c0, Pattern::Stripes, Hat::Cat, Face::Whiskers, true},
    {"Bunny", "bunny rabbit", 0xf8f4f4, 0xf0d0e0, 0xe8b0c8, 0xf8f4f4, 0xf8f4f4, 0xf08ab0, Pattern::Dots, Hat::Bunny, Face::Happy, true},
    {"Panda", "panda", 0xf8f8f4, 0x2b2a33, 0x2b2a33, 0x1f1e25, 0x2b2a33, 0xf8f8f4, Pattern::Plain, Hat::Panda, Face::Happy, false},
    {"Tiger", "tiger lion cub", 0xf08a2c, 0xf08a2c, 0xe07a1c, 0xf4f0e6, 0xf08a2c, 0x2b2a33, Pattern::Zigzag, Hat::Tiger, Face::Whiskers, true},
    {"Duck", "duck penguin bird chicken", 0xf8f4e8, 0xf8f4e8, 0xf2d24a, 0xf08a2c, 0xf8f4e8, 0xf08a2c, Pattern::Plain, Hat::Duck, Face::Normal, true},
    {"Mummy", "mummy bandage", 0xe8dcc0, 0xe8dcc0, 0xd8ccb0, 0xc8bca0, 0xe8dcc0, 0x4fd84a, Pattern::Wraps, Hat::Mummy, Face::Glow, true},
    {"Cyclops", "cyclops monster ogre troll", 0x8ab0d8, 0x7a5a3a, 0x6a4a2a, 0x4a3a2a, 0x8ab0d8, 0xc9b27f, Pattern::Spots, Hat::Cyclops, Face::Normal, true},
    {"Monk", "monk shaolin buddhist", 0xe8b98c, 0xf08a2c, 0xe07a1c, 0x6b4226, 0, 0x8a3a2a, Pattern::Plain, Hat::Bald, Face::Normal, true},
    {"Gladiator", "gladiator roman", 0xd9a070, 0xb87a3a, 0xb8332a, 0x6b4226, 0, 0xc8372d, Pattern::Armor, Hat::Gladiator, Face::Angry, true},
    {"Scientist", "scientist professor inventor", 0xf5d0a9, 0xf8f8f4, 0x3a4f6e, 0x3a3742, 0, 0x4fd84a, Pattern::Suit, Hat::Goggles, Face::Mustache, false},
    {"Doctor", "doctor surgeon nurse medic", 0xf0c8a0, 0x5ab8a0, 0x5ab8a0, 0xf4f4f0, 0xf4f4f0, 0xf4f4f0, Pattern::Plain, Hat::Surgeon, Face::Normal, false},
    {"Hacker", "hacker hoodie gamer", 0xf0c8a0, 0x3a4a3a, 0x2b2a33, 0x1f1e25, 0, 0x4fd84a, Pattern::Zigzag, Hat::Hood, Face::Shades, false},
    {"Rockstar", "rockstar rock star guitarist singer", 0xf0c8a0, 0x1f1e25, 0x2b3a5a, 0x1f1e25, 0, 0xd8433a, Pattern::Stars, Hat::LongHair, Face::Shades, false},
    {"Surfer", "surfer beach hawaii", 0xd9a070, 0x2fb8c8, 0xf2bd3c, 0xf08a2c, 0, 0xf08ab0, Pattern::Flames, Hat::LongHair, Face::Shades, true},
    {"Lumberjack", "lumberjack woodcutter", 0xf0c8a0, 0xc8372d, 0x3b5c8a, 0x6b4226, 0, 0x2b2a33, Pattern::Checks, Hat::Beanie, Face::Beard, false},
    {"Ice Queen", "ice frost frozen queen", 0xd0ecf8, 0x8ad0f0, 0x5aa8d8, 0x3a88b8, 0xd0ecf8, 0xf8f8ff, Pattern::Diamonds, Hat::IceCrown, Face::Glow, false},
    {"Fire Spirit", "fire flame blaze inferno phoenix", 0xf0a040, 0xd8433a, 0x8a2a1a, 0x4a1a10, 0xf0a040, 0xf2e04a, Pattern::Flames, Hat::FlameHair, Face::Glow, true},
    {"Jester", "jester fool harlequin", 0xf5d0a9, 0x8b3fd6, 0x2f9a4a, 0xf2bd3c, 0, 0xf2d24a, Pattern::Checks, Hat::Jester, Face::Happy, false},
    {"Karate", "karate kung dojo", 0xe8b98c, 0xf4f4f0, 0xf4f4f0, 0xe8b98c, 0, 0x2b2a33, Pattern::Suit, Hat::Headband, Face::Angry, false},
    {"Graduate", "graduate student scholar", 0xf0c8a0, 0x2b2a33, 0x3a3742, 0x1f1e25, 0, 0xf2bd3c, Pattern::Plain, Hat::Graduate, Face::Happy, false},
    {"Detective", "detective spy agent inspector", 0xf0c8a0, 0xc9a26a, 0x5a4a3a, 0x3a2a20, 0x5a3a2a, 0x6b4226, Pattern::Suit, Hat::Fedora, Face::Normal, false},
    {"Gentleman", "gentleman butler mister sir tuxedo", 0xf5d0a9, 0x2b2a33, 0x2b2a33, 0x141318, 0xf4f4f0, 0xf4f4f0, Pattern::Suit, Hat::TopHat, Face::Monocle, false},
    {"Bee", "bee wasp insect bug", 0xf2d24a, 0xf2c11a, 0x2b2a33, 0x1f1e25, 0x2b2a33, 0x2b2a33, Pattern::Stripes, Hat::Antennae, Face::Happy, false},
    {"Diver", "diver scuba swimmer", 0xf0c8a0, 0x2b3a5a, 0x2b3a5a, 0xf2d24a, 0x2b3a5a, 0xf2d24a, Pattern::Stripes, Hat::Diver, Face::Normal, false},
    {"Golden", "golden gold emperor champion legend midas", 0xf2c14e, 0xf2bd3c, 0xd9a02a, 0xc98a1a, 0xf2bd3c, 0xfff0b0, Pattern::Armor, Hat::Crown, Face::Glow, false},
    {"Shadow", "shadow assassin phantom dark", 0x4a3a6a, 0x2a2040, 0x241a36, 0x141020, 0x4a3a6a, 0xb06af8, Pattern::Zigzag, Hat::Spiky, Face::Glow, false},
    {"Werewolf", "werewolf wolf", 0x8a7a6a, 0x6a7f9a, 0x4a5a7a, 0x6a5a4a, 0, 0xf2d24a, Pattern::Spots, Hat::Wolf, Face::Angry, true},
    {"Sailor", "sailor navy", 0xf0c8a0, 0xf4f4f0, 0x2f4a8a, 0x1f1e25, 0, 0x2f4a8a, Pattern::Stripes, Hat::Sailor, Face::Happy, false},
    {"Spartan", "spartan hoplite", 0xd9a070, 0xc99a2a, 0xa8263a, 0x6b4226, 0, 0xa8263a, Pattern::Armor, Hat::Spartan, Face::Angry, true},
    {"Witch", "witch", 0xb8e0a0, 0x3a2a4a, 0x2b2a33, 0x1f1e25, 0, 0x8b55d6, Pattern::Stars, Hat::Witch, Face::Normal, false},
    {"Elf Archer", "elf archer", 0xf5d0a9, 0x3f8f4a, 0x6b4a2a, 0x4a3020, 0x6b4a2a, 0xc9a24a, Pattern::Plain, Hat::Elf, Face::Normal, false},
    {"Dwarf Miner", "dwarf miner", 0xf0c8a0, 0x8a6a4a, 0x4a5a6a, 0x3a2a20, 0x6b4226, 0xf2bd3c, Pattern::Suit, Hat::Miner, Face::Beard, false},
    {"Orc", "orc", 0x7aa84a, 0x6b4a2a, 0x4a3a2a, 0x3a2a20, 0, 0x9aa6b2, Pattern::Scales, Hat::Orc, Face::Angry, true},
    {"Goblin", "goblin", 0xa8c84a, 0x8a3a2a, 0x5a4a3a, 0x3a2a20, 0, 0xf2d24a, Pattern::Spots, Hat::Goblin, Face::Happy, true},
    {"Cyborg", "cyborg", 0xf0c8a0, 0x4a5560, 0x3a4550, 0x2b2a33, 0x9aa6b2, 0xe8452c, Pattern::Armor, Hat::Cyborg, Face::Normal, false},
    {"Sumo", "sumo", 0xf0c8a0, 0xf0c8a0, 0x2f56a8, 0xf0c8a0, 0, 0x2f56a8, Pattern::Plain, Hat::Sumo, Face::Angry, true},
    {"Caveman", "caveman stone", 0xe0a070, 0xe0a040, 0xe0a040, 0xe0a070, 0, 0x6b4226, Pattern::Spots, Hat::Caveman, Face::Normal, true},
    {"Farmer", "farmer", 0xf0c8a0, 0xc8372d, 0x3b5c8a, 0x6b4226, 0, 0x7a1a1a, Pattern::Checks, Hat::Straw, Face::Happy, false},
    {"DJ", "dj", 0x8a5a3a, 0x2b2a33, 0x3a4a6e, 0xf4f4f0, 0, 0x4fd8ec, Pattern::Zigzag, Hat::Headphones, Face::Shades, false},
    {"Snowman", "snowman", 0xf8fbff, 0xf8fbff, 0xf0f4fa, 0x2b2a33, 0xd8433a, 0x2b2a33, Pattern::Dots, Hat::Snowman, Face::Normal, false},
    {"Ghost", "ghost", 0xf4f4fa, 0xf4f4fa, 0xe8e8f4, 0xd8d8e8, 0xf4f4fa, 0x8a8aa8, Pattern::Plain, Hat::Ghost, Face::Normal, false},
    {"Dragon Knight", "dragon", 0xf0c8a0, 0x2f8a5a, 0x2b2a33, 0x1f1e25, 0x2f8a5a, 0xf2bd3c, Pattern::Scales, Hat::Dragon, Face::Angry, false},
    {"Lava Golem", "lava golem magma", 0x4a3a3a, 0x4a3a3a, 0x3a2a2a, 0x2a1a1a, 0x4a3a3a, 0xf26a2a, Pattern::Flames, Hat::Golem, Face::Glow, true},
    {"Cyber Ninja", "cyber", 0xf0c8a0, 0x1f2a3a, 0x1f2a3a, 0x141318, 0x1f2a3a, 0x4fd8ec, Pattern::Zigzag, Hat::CyberNinja, Face::Glow, false},
    {"Galaxy Warrior", "galaxy cosmic star", 0xf0c8a0, 0x2a2a6a, 0x1a1a4a, 0xb0bcc8, 0xb0bcc8, 0xf2e0ff, Pattern::Stars, Hat::Galaxy, Face::Normal, false},
    {"Diamond King", "diamond crystal", 0xf5d0a9, 0x4fb8d8, 0xf4f4f0, 0x2f56a8, 0, 0xe0f8ff, Pattern::Diamonds, Hat::DiamondCrown, Face::Beard, false},
    {"Street Brawler", "street brawler", 0xd9a070, 0xf4f4f0, 0x3b5c8a, 0xd8433a, 0xd8433a, 0xd8433a, Pattern::Plain, Hat::Cap, Face::Angry, true},
};
// clang-format on

// ---- picking a theme for each costume -------------------------------------------------

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

constexpr int kThemeCount = static_cast<int>(std::size(kThemes));

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : lower(text) + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

// The theme a display name asks for, among those not yet given out: one of the same name,
// else the first whose keywords include a word of the name. -1: none.
int themeFor(const std::string& displayName, const std::set<int>& used) {
    const std::string name = lower(displayName);
    if (name.empty()) return -1;
    for (int i = 0; i < kThemeCount; ++i)
        if (!used.count(i) && lower(kThemes[i].name) == name) return i;
    const std::vector<std::string> nameWords = words(displayName);
    for (int i = 0; i < kThemeCount; ++i) {
        if (used.count(i)) continue;
        for (const std::string& keyword : words(kThemes[i].keywords))
            if (std::find(nameWords.begin(), nameWords.end(), keyword) != nameWords.end()) return i;
    }
    return -1;
}

// ---- pattern fills (drawn inside a clip) ----------------------------------------------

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
            for (double y = 6; y < h; y += 12)
                for (double x = std::fmod(y * 0.5, 12); x < w; x += 12) {
                    p.circle(x, y, 3);
                    p.fill(acc);
                }
            break;
        case Pattern::Checks:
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
            for (double y = h * 0.3; y < h; y += h * 0.22) {
                p.circle(w * 0.5, y, 2.2);
                p.fill(base.shade(-0.45));
            }
            break;
        case Pattern::Scales:
            for (double y = 4; y < h + 6; y += 8)
                for (double x = std::fmod(y, 16) < 8 ? 0 : 6; x < w + 6; x += 12) {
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

// ---- body parts -----------------------------------------------------------------------

// A limb segment from its joint at the top, `w` wide and `h` long, with an optional end
// piece (hand, shoe) at the bottom.
void limb(Pen& p, const Theme& t, double w, double h, Rgb cloth, bool patterned, double seed) {
    p.roundRect(1.5, 1.5, w - 3, h - 3, (w - 3) / 2);
    p.fillStroke(cloth);
    if (patterned) {
        p.save();
        p.roundRect(1.5, 1.5, w - 3, h - 3, (w - 3) / 2);
        p.clipToPath();
        Theme shifted = t;
        shifted.top = static_cast<unsigned>(std::lround(cloth.r * 255)) << 16 |
                      static_cast<unsigned>(std::lround(cloth.g * 255)) << 8 |
                      static_cast<unsigned>(std::lround(cloth.b * 255));
        pattern(p, shifted, w, h, seed);
        p.restore();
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
    return Rgb::hex(t.gloves ? t.gloves : t.skin);
}

Sprite upperArm(const std::string& name, const Theme& t) {
    Sprite s{name, 22, 46, {}, 0.5, 0.12};
    s.draw = [&t](Pen& p) {
        const Rgb cloth = t.bareArms ? Rgb::hex(t.skin) : Rgb::hex(t.top);
        limb(p, t, 22, 46, cloth, !t.bareArms, 3);
        if (t.bareArms) {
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
        cairo_new_path(p.cr());
        cairo_arc(p.cr(), 28, 4, 8, 0, kPi);
        cairo_close_path(p.cr());
        p.fillStroke(Rgb::hex(t.skin));
        p.rect(7, 64, 42, 7);
        p.fillStroke(Rgb::hex(t.bottom).shade(-0.25));
        p.rect(24, 63, 8, 9);
        p.fillStroke(Rgb::hex(0xf2bd3c));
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
        p.poly({{4, 3}, {48, 3}, {50, 27}, {30, 27}, {26, 18}, {22, 27}, {2, 27}});
        p.fillStroke(c);
        p.rect(4, 3, 44, 6);
        p.fillStroke(c.shade(-0.2));
        p.line(8, 12, 8, 24, Rgb::hex(0xffffff, 0.22), 2);
    };
    return s;
}

// ---- heads ----------------------------------------------------------------------------

const Rgb kDark = Rgb::hex(0x2b2a33);

Rgb hairOf(const Theme& t) {
    const std::string n = t.name;
    if (n == "Surfer" || n == "Footballer") return Rgb::hex(0xf2d24a);
    if (n == "Rockstar" || n == "Vampire" || n == "Superhero" || n == "Disco")
        return Rgb::hex(0x241f2a);
    if (n == "Shadow") return Rgb::hex(0x1a1030);
    if (n == "Zombie") return Rgb::hex(0x3a4a2a);
    if (n == "Scientist") return Rgb::hex(0xe8e8f0);
    if (t.hat == Hat::Mohawk) return Rgb::hex(t.accent);
    return Rgb::hex(0x5a3a20);
}

Rgb beardOf(const Theme& t) {
    if (t.hat == Hat::Wizard || t.hat == Hat::Santa) return Rgb::hex(0xf4f4f0);
    if (t.hat == Hat::Viking) return Rgb::hex(0xd9782a);
    return Rgb::hex(0x6b4226);
}

void eyes(Pen& p, double y = -2, double spread = 10, double size = 1.0) {
    for (double x : {-spread, spread}) {
        p.ellipse(x, y, 3.6 * size, 4.6 * size);
        p.fill(kDark);
        p.circle(x + 1.2 * size, y - 1.6 * size, 1.3 * size);
        p.fill(Rgb::hex(0xffffff));
    }
}

void smile(Pen& p, double y = 9, double w = 8, double lift = 4) {
    cairo_new_path(p.cr());
    cairo_move_to(p.cr(), -w, y);
    cairo_curve_to(p.cr(), -w / 2, y + lift, w / 2, y + lift, w, y);
    p.stroke(kDark, 2.2);
}

void face(Pen& p, const Theme& t) {
    const Rgb skin = Rgb::hex(t.skin);
    switch (t.face) {
        case Face::Normal:
            eyes(p);
            smile(p);
            break;
        case Face::Angry:
            eyes(p, 0);
            p.line(-15, -9, -5, -5, kDark, 3);
            p.line(15, -9, 5, -5, kDark, 3);
            p.line(-6, 12, 6, 11, kDark, 2.4);
            break;
        case Face::Happy:
            for (double x : {-10.0, 10.0}) {
                cairo_new_path(p.cr());
                cairo_arc(p.cr(), x, 0, 4.5, kPi * 1.1, kPi * 1.9);
                p.stroke(kDark, 2.6);
            }
            cairo_new_path(p.cr());
            cairo_move_to(p.cr(), -9, 8);
            cairo_curve_to(p.cr(), -6, 19, 6, 19, 9, 8);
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
            p.line(-4, -4, 4, -4, kDark, 2.5);
            p.line(-15, -5, -9, -5, Rgb::hex(0xffffff, 0.6), 1.5);
            p.line(7, -5, 13, -5, Rgb::hex(0xffffff, 0.6), 1.5);
            smile(p, 10, 7, 3);
            break;
        case Face::Eyepatch:
            eyes(p, -2, 10);
            p.line(-26, -14, 24, 6, kDark, 2);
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
            for (double x = -6; x <= 6; x += 4) p.line(x, 7, x, 13, kDark, 1.4);
            p.line(12, -18, 20, -8, skin.shade(-0.45), 1.6);
            break;
        case Face::Whiskers:
            eyes(p, -3);
            p.poly({{-3, 5}, {3, 5}, {0, 9}});
            p.fill(Rgb::hex(0xe07080));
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

void skinHead(Pen& p, const Theme& t) {
    p.circle(0, 0, kR);
    p.fillStroke(Rgb::hex(t.skin));
    cairo_new_path(p.cr());
    cairo_arc(p.cr(), 0, 0, kR - 5, kPi * 1.15, kPi * 1.45);
    p.stroke(Rgb::hex(0xffffff, 0.35), 3);
}

void ears(Pen& p, const Rgb& c, const Rgb& inner, double spread, double y, double r) {
    for (int side : {-1, 1}) {
        p.circle(side * spread, y, r);
        p.fillStroke(c);
        p.circle(side * spread, y, r * 0.55);
        p.fill(inner);
    }
}

void brimHat(Pen& p, const Rgb& c, double brimY, double brimHalf, double crownTop,
             double crownHalf) {
    p.roundRect(-crownHalf, crownTop, crownHalf * 2, brimY - crownTop + 2, 6);
    p.fillStroke(c);
    p.ellipse(0, brimY, brimHalf, 5);
    p.fillStroke(c.shade(-0.1));
}

// Items that belong behind the face.
void behind(Pen& p, const Theme& t) {
    const Rgb hair = hairOf(t);
    switch (t.hat) {
        case Hat::LongHair:
            p.roundRect(-32, -26, 64, 62, 20);
            p.fillStroke(hair);
            break;
        case Hat::Afro:
            for (int i = 0; i < 10; ++i) {
                const double a = kPi + kPi * i / 9.0;
                p.circle(30 * std::cos(a), -8 + 24 * std::sin(a), 14);
                p.fillStroke(hair);
            }
            p.ellipse(0, -16, 38, 26);
            p.fill(hair);
            break;
        case Hat::Bunny:
            for (int side : {-1, 1}) {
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
            p.circle(0, -2, kR + 9);
            p.fillStroke(Rgb::hex(t.top));
            break;
        case Hat::FlameHair:
            for (int i = -2; i <= 2; ++i) {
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
            p.roundRect(-31, -20, 62, 56, 18);
            p.fillStroke(Rgb::hex(0x4a2a5a));
            break;
        case Hat::Elf:
        case Hat::Goblin: {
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

void head(Pen& p, const Theme& t) {
    behind(p, t);
    const Rgb skin = Rgb::hex(t.skin);
    const Rgb acc = Rgb::hex(t.accent);
    const Rgb hair = hairOf(t);
    const Rgb steel = Rgb::hex(0xb9c4cf);
    cairo_t* cr = p.cr();
    switch (t.hat) {
        case Hat::Robot:
            p.line(0, -28, 0, -40, steel.shade(-0.3), 3);
            p.circle(0, -42, 4);
            p.fillStroke(acc);
            p.roundRect(-26, -26, 52, 50, 9);
            p.fillStroke(steel);
            p.roundRect(-20, -14, 40, 16, 5);
            p.fill(kDark);
            face(p, t);
            for (double x = -12; x <= 12; x += 6) {
                p.rect(x - 2, 12, 4, 5);
                p.fill(steel.shade(-0.35));
            }
            p.rect(-30, -6, 4, 14);
            p.fillStroke(steel.shade(-0.2));
            p.rect(26, -6, 4, 14);
            p.fillStroke(steel.shade(-0.2));
            return;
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
            for (double x = -8; x <= 8; x += 5.3) p.line(x, 16, x, 26, kDark, 1.5);
            return;
        case Hat::Pumpkin:
            p.rect(-3, -36, 6, 10);
            p.fillStroke(Rgb::hex(0x5a8a2a));
            for (double x : {-14.0, 14.0, 0.0}) {
                p.ellipse(x, 0, x == 0 ? 16 : 18, kR);
                p.fillStroke(skin);
            }
            p.poly({{-16, -6}, {-6, -6}, {-11, -14}});
            p.fill(Rgb::hex(0xffe066));
            p.poly({{16, -6}, {6, -6}, {11, -14}});
            p.fill(Rgb::hex(0xffe066));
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
            return;
        case Hat::Alien:
            p.ellipse(0, -4, 26, 32);
            p.fillStroke(skin);
            for (int side : {-1, 1}) {
                p.save();
                p.translate(side * 11, 0);
                p.rotate(side * 25);
                p.ellipse(0, 0, 6, 10);
                p.fill(kDark);
                p.ellipse(-1.5, -4, 2, 3);
                p.fill(Rgb::hex(0xffffff, 0.8));
                p.restore();
            }
            p.line(-4, 17, 4, 17, skin.shade(-0.5), 2);
            return;
        case Hat::Frog:
            p.ellipse(0, 4, 32, 24);
            p.fillStroke(skin);
            for (int side : {-1, 1}) {
                p.circle(side * 15, -17, 10);
                p.fillStroke(skin);
                p.circle(side * 15, -17, 6);
                p.fill(Rgb::hex(0xffffff));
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
            return;
        case Hat::Duck:
            skinHead(p, t);
            eyes(p, -6, 9);
            p.ellipse(4, 8, 14, 6);
            p.fillStroke(acc);
            p.line(-8, 8, 16, 8, acc.shade(-0.4), 1.5);
            for (int i = -1; i <= 1; ++i) {
                p.ellipse(i * 4, -30, 3, 7);
                p.fillStroke(skin);
            }
            return;
        case Hat::Astronaut:
            p.circle(0, 0, kR + 12);
            p.fillStroke(Rgb::hex(0xf2f2f2));
            skinHead(p, t);
            face(p, t);
            p.circle(0, 0, kR + 6);
            p.fill(Rgb::hex(0x9fd8f8, 0.35));
            p.circle(0, 0, kR + 6);
            p.stroke(Rgb::hex(0x8a96a3), 3);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 1, kPi * 1.1, kPi * 1.45);
            p.stroke(Rgb::hex(0xffffff, 0.8), 4);
            p.roundRect(-20, kR + 6, 40, 8, 3);
            p.fillStroke(acc);
            return;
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
                p.circle(i * 5.0, 15 + std::abs(i) * -1.5, 2);
                p.fill(kDark);
            }
            brimHat(p, kDark, -22, 28, -58, 17);
            p.rect(-17, -30, 34, 6);
            p.fill(Rgb::hex(0xd8433a));
            return;
        case Hat::Ghost: {
            cairo_new_path(cr);
            cairo_arc(cr, 0, -2, kR + 2, kPi, 2 * kPi);
            cairo_line_to(cr, kR + 2, 30);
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
            return;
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
            for (auto [x0, y0, x1, y1] : {std::tuple{-18.0, -20.0, -8.0, -12.0},
                                          {16, -22, 8, -12},
                                          {-22, 12, -10, 20},
                                          {20, 6, 12, 20}}) {
                p.line(x0, y0, x1, y1, acc.alpha(0.4), 5);
                p.line(x0, y0, x1, y1, Rgb::hex(0xffd27a), 2);
            }
            face(p, t);
            p.line(-10, 14, 10, 14, acc, 3);
            return;
        }
        case Hat::Galaxy: {
            const Rgb navy = Rgb::hex(t.top);
            p.poly({{-4, -30}, {0, -46}, {4, -30}});
            p.fillStroke(Rgb::hex(0xb0bcc8));
            p.circle(0, 0, kR + 3);
            p.fillStroke(navy);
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
            return;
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
            return;
        case Hat::Spartan: {
            const Rgb bronze = Rgb::hex(0xd9a03a);
            cairo_new_path(cr);
            cairo_arc(cr, 0, -26, 30, kPi * 1.05, kPi * 1.95);
            cairo_line_to(cr, 26, -30);
            cairo_arc_negative(cr, 0, -26, 24, kPi * 1.95, kPi * 1.05);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0xa8263a));
            p.circle(0, 0, kR + 1);
            p.fillStroke(bronze);
            p.poly({{-19, -10}, {19, -10}, {19, 0}, {6, 0}, {6, 22}, {-6, 22}, {-6, 0}, {-19, 0}});
            p.fill(kDark);
            for (double x : {-10.0, 10.0}) {
                p.ellipse(x, -5, 3.5, 3);
                p.fill(Rgb::hex(0xffffff, 0.9));
            }
            p.line(-16, -20, -6, -25, Rgb::hex(0xffffff, 0.5), 2.5);
            return;
        }
        case Hat::KnightHelm:
            p.poly({{-4, -30}, {6, -46}, {14, -44}, {4, -28}});
            p.fillStroke(acc);
            p.roundRect(-28, -30, 56, 60, 22);
            p.fillStroke(steel);
            p.roundRect(-22, -6, 44, 8, 3);
            p.fill(kDark);
            p.line(0, 4, 0, 26, steel.shade(-0.35), 2);
            for (double y = 8; y < 24; y += 5) {
                p.line(-14, y, -6, y, kDark, 2);
                p.line(6, y, 14, y, kDark, 2);
            }
            p.line(-16, -22, -6, -26, Rgb::hex(0xffffff, 0.6), 3);
            return;
        case Hat::Mummy:
            skinHead(p, t);
            p.save();
            p.circle(0, 0, kR);
            p.clipToPath();
            for (double y = -30; y < 30; y += 7) p.line(-30, y, 30, y + 5, skin.shade(-0.25), 2.2);
            p.restore();
            p.circle(0, 0, kR);
            p.stroke(outlineOf(skin), p.outline());
            p.rect(-20, -6, 40, 8);
            p.fill(kDark);
            p.circle(-9, -2, 4);
            p.fillRadial(acc, acc.alpha(0), -9, -2, 6);
            p.circle(9, -2, 3);
            p.fill(acc);
            return;
        default:
            break;
    }

    skinHead(p, t);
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
        return;
    }
    if (t.hat == Hat::Panda) {
        for (int side : {-1, 1}) {
            p.save();
            p.translate(side * 10, 0);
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
        eyes(p, -3, 10, 0.8);
        p.line(-4, 13, 4, 13, kDark, 2);
        return;
    }
    if (t.hat == Hat::NinjaHood) {
        p.circle(0, 0, kR);
        p.fillStroke(Rgb::hex(t.top));
        p.roundRect(-22, -10, 44, 14, 7);
        p.fillStroke(skin);
        eyes(p, -3, 9, 0.85);
        p.line(-15, -10, -5, -7, kDark, 2.5);
        p.line(15, -10, 5, -7, kDark, 2.5);
        p.rect(-kR, -20, kR * 2, 7);
        p.fillStroke(acc);
        p.poly({{-kR, -18}, {-kR - 14, -26}, {-kR - 12, -18}, {-kR - 16, -12}});
        p.fillStroke(acc);
        return;
    }
    if (t.hat == Hat::Surgeon) {
        face(p, t);
        p.roundRect(-18, 2, 36, 18, 6);
        p.fillStroke(Rgb::hex(0xe8f4f0));
        p.line(-18, 6, -28, 2, Rgb::hex(0xe8f4f0), 1.5);
        p.line(18, 6, 28, 2, Rgb::hex(0xe8f4f0), 1.5);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -8, kR + 1, kPi * 1.05, kPi * 1.95);
        cairo_close_path(cr);
        p.fillStroke(Rgb::hex(t.top));
        return;
    }
    if (t.hat != Hat::Diver) face(p, t);

    switch (t.hat) {
        case Hat::Hair:
        case Hat::LongHair:
        case Hat::Goggles: {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 2, kPi * 1.02, kPi * 1.98);
            for (int i = 0; i <= 6; ++i) {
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
                    p.circle(x, -17, 4.5);
                    p.fill(Rgb::hex(0x9fe0f8));
                }
            }
            break;
        }
        case Hat::Spiky:
            for (int i = 0; i < 7; ++i) {
                const double a = kPi * (1.05 + i * 0.15);
                p.poly({{(kR - 2) * std::cos(a - 0.2), (kR - 2) * std::sin(a - 0.2)},
                        {(kR + 16) * std::cos(a), (kR + 16) * std::sin(a)},
                        {(kR - 2) * std::cos(a + 0.2), (kR - 2) * std::sin(a + 0.2)}});
                p.fillStroke(hair);
            }
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 1, kPi * 1.0, kPi * 2.0);
            cairo_line_to(cr, 18, -12);
            cairo_line_to(cr, -18, -12);
            cairo_close_path(cr);
            p.fillStroke(hair);
            break;
        case Hat::Slick:
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 2, kPi * 1.0, kPi * 2.0);
            cairo_line_to(cr, 20, -14);
            cairo_line_to(cr, 0, -8);
            cairo_line_to(cr, -20, -14);
            cairo_close_path(cr);
            p.fillStroke(hair);
            p.poly({{-6, 10}, {-4, 16}, {-2, 10}});
            p.fill(Rgb::hex(0xffffff));
            p.poly({{2, 10}, {4, 16}, {6, 10}});
            p.fill(Rgb::hex(0xffffff));
            break;
        case Hat::Mohawk:
            for (int i = 0; i < 5; ++i) {
                const double x = -12 + i * 6;
                p.poly({{x - 4, -24}, {x, -48 + std::abs(i - 2) * 5.0}, {x + 4, -24}});
                p.fillStroke(hair);
            }
            break;
        case Hat::Cap:
            cairo_new_path(cr);
            cairo_arc(cr, 0, -8, kR, kPi, 2 * kPi);
            cairo_close_path(cr);
            p.fillStroke(acc);
            p.roundRect(0, -12, 40, 7, 3);
            p.fillStroke(acc.shade(-0.2));
            break;
        case Hat::TopHat:
            brimHat(p, kDark, -22, 30, -62, 18);
            p.rect(-18, -32, 36, 7);
            p.fill(Rgb::hex(0xa8263a));
            break;
        case Hat::Pirate: {
            const Rgb h = kDark;
            cairo_new_path(cr);
            cairo_move_to(cr, -40, -16);
            cairo_curve_to(cr, -24, -24, -20, -50, 0, -48);
            cairo_curve_to(cr, 20, -50, 24, -24, 40, -16);
            cairo_curve_to(cr, 20, -24, -20, -24, -40, -16);
            cairo_close_path(cr);
            p.fillStroke(h);
            p.circle(0, -34, 5.5);
            p.fill(Rgb::hex(0xf4f4f0));
            p.line(-6, -26, 6, -22, Rgb::hex(0xf4f4f0), 2);
            p.line(6, -26, -6, -22, Rgb::hex(0xf4f4f0), 2);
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
                p.fill(x == 0 ? Rgb::hex(0xd8433a) : Rgb::hex(0x3f82dc));
            }
            break;
        case Hat::IceCrown:
            for (int i = -2; i <= 2; ++i) {
                const double x = i * 10.0;
                p.poly({{x - 6, -18}, {x, -48 + std::abs(i) * 7.0}, {x + 6, -18}});
                p.fillStroke(Rgb::hex(0xc8f0ff));
                p.line(x, -20, x, -40 + std::abs(i) * 7.0, Rgb::hex(0xffffff, 0.8), 1.5);
            }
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
            cairo_curve_to(cr, -30, -14, 30, -14, 42, -26);
            cairo_curve_to(cr, 30, -20, -30, -20, -42, -26);
            cairo_close_path(cr);
            p.fillStroke(h.shade(-0.08));
            break;
        }
        case Hat::Viking: {
            for (int side : {-1, 1}) {
                cairo_new_path(cr);
                cairo_move_to(cr, side * 22, -14);
                cairo_curve_to(cr, side * 36, -18, side * 40, -30, side * 36, -46);
                cairo_curve_to(cr, side * 32, -34, side * 28, -28, side * 18, -24);
                cairo_close_path(cr);
                p.fillStroke(Rgb::hex(0xf3e6c8));
            }
            cairo_new_path(cr);
            cairo_arc(cr, 0, -8, kR, kPi, 2 * kPi);
            cairo_close_path(cr);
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
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 1, kPi * 1.08, kPi * 1.92);
            cairo_line_to(cr, 20, -19);
            cairo_line_to(cr, -20, -19);
            cairo_close_path(cr);
            p.fillStroke(hair);
            break;
        }
        case Hat::Clown:
            for (int side : {-1, 1})
                for (int i = 0; i < 3; ++i) {
                    p.circle(side * (26 + i * 3), -12 + i * 9, 9);
                    p.fillStroke(Rgb::hex(0xe0302a));
                }
            break;
        case Hat::Beanie:
            cairo_new_path(cr);
            cairo_arc(cr, 0, -10, kR - 1, kPi, 2 * kPi);
            cairo_close_path(cr);
            p.fillStroke(acc);
            p.roundRect(-kR - 1, -14, kR * 2 + 2, 9, 3);
            p.fillStroke(acc.shade(0.15));
            p.circle(0, -40, 6);
            p.fillStroke(Rgb::hex(0xd8433a));
            break;
        case Hat::Halo:
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 2, kPi * 1.05, kPi * 1.95);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0xf2d24a));
            p.ellipse(0, -40, 22, 6);
            p.stroke(outlineOf(acc), 6);
            p.ellipse(0, -40, 22, 6);
            p.stroke(acc, 3.5);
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
            cairo_new_path(cr);
            cairo_arc(cr, 0, -6, kR + 2, kPi, 2 * kPi);
            cairo_close_path(cr);
            p.fillStroke(h);
            p.poly({{-kR - 10, -4}, {-kR, -12}, {kR, -12}, {kR + 10, -4}, {kR, -2}, {-kR, -2}});
            p.fillStroke(Rgb::hex(t.top));
            cairo_new_path(cr);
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
            cairo_new_path(cr);
            cairo_arc(cr, -2, -2, kR + 4, kPi * 0.8, kPi * 2.1);
            cairo_close_path(cr);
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
            const Rgb h = t.hat == Hat::Police    ? Rgb::hex(0x26355e)
                          : t.hat == Hat::Fireman ? Rgb::hex(0xd8433a)
                                                  : Rgb::hex(0x5a6b32);
            cairo_new_path(cr);
            cairo_arc(cr, 0, -10, kR + 1, kPi, 2 * kPi);
            cairo_close_path(cr);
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
            for (double x = -16; x <= 16; x += 4) {
                p.roundRect(x - 3, -52 + std::fabs(x) * 0.5, 6, 22, 3);
                p.fillStroke(Rgb::hex(0xc8372d));
            }
            cairo_new_path(cr);
            cairo_arc(cr, 0, -6, kR + 2, kPi, 2 * kPi);
            cairo_line_to(cr, kR + 2, 14);
            cairo_line_to(cr, kR - 8, 14);
            cairo_line_to(cr, kR - 8, -4);
            cairo_line_to(cr, -kR + 8, -4);
            cairo_line_to(cr, -kR + 8, 14);
            cairo_line_to(cr, -kR - 2, 14);
            cairo_close_path(cr);
            p.fillStroke(bronze);
            p.line(-14, -24, -4, -28, Rgb::hex(0xffffff, 0.5), 2.5);
            break;
        }
        case Hat::Hood: {
            cairo_new_path(cr);
            cairo_arc(cr, 0, -2, kR + 9, kPi * 0.8, kPi * 2.2);
            cairo_arc_negative(cr, 0, 0, kR - 1, kPi * 2.2, kPi * 0.8);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(t.top));
            p.line(-8, kR + 2, -8, kR + 12, Rgb::hex(t.accent), 2);
            p.line(8, kR + 2, 8, kR + 12, Rgb::hex(t.accent), 2);
            break;
        }
        case Hat::Graduate:
            cairo_new_path(cr);
            cairo_arc(cr, 0, -12, kR - 4, kPi, 2 * kPi);
            cairo_close_path(cr);
            p.fillStroke(kDark);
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
                p.poly({{side * 24.0, 0}, {side * 34.0, 8}, {side * 26.0, 14}});
                p.fillStroke(skin);
            }
            break;
        case Hat::Sailor: {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 1, kPi * 1.08, kPi * 1.92);
            cairo_close_path(cr);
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
            p.rect(-5, -29, 10, 9);
            p.stroke(Rgb::hex(0xf2bd3c), 2);
            p.ellipse(0, -18, 42, 7);
            p.fillStroke(h);
            break;
        }
        case Hat::Elf: {
            const Rgb cap = Rgb::hex(t.top).shade(-0.1);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 1, kPi * 1.05, kPi * 1.95);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0xf2d24a));
            p.poly({{-30, -14}, {-6, -44}, {34, -10}});
            p.fillStroke(cap);
            p.poly({{8, -30}, {30, -52}, {14, -28}});
            p.fillStroke(Rgb::hex(0xd8433a));
            break;
        }
        case Hat::Miner: {
            const Rgb h = Rgb::hex(0xf2c11a);
            cairo_new_path(cr);
            cairo_arc(cr, 0, -10, kR + 1, kPi, 2 * kPi);
            cairo_close_path(cr);
            p.fillStroke(h);
            p.ellipse(0, -10, kR + 8, 4);
            p.fillStroke(h.shade(-0.1));
            p.circle(0, -26, 12);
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
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR, -kPi / 2, kPi / 2);
            cairo_line_to(cr, 2, 20);
            cairo_line_to(cr, 2, -20);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0x9aa6b2));
            p.circle(11, -2, 6);
            p.fillStroke(kDark);
            p.circle(11, -2, 3.5);
            p.fill(acc);
            for (auto [x, y] : {std::pair{8.0, -18.0}, {20, 12}, {6, 16}}) {
                p.circle(x, y, 1.8);
                p.fill(kDark);
            }
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 1, kPi * 1.05, kPi * 1.5);
            cairo_line_to(cr, 0, -14);
            cairo_line_to(cr, -24, -10);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0x241f2a));
            break;
        }
        case Hat::Sumo:
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 1, kPi * 1.05, kPi * 1.95);
            cairo_line_to(cr, 18, -16);
            cairo_line_to(cr, -18, -16);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0x241f2a));
            p.ellipse(0, -31, 10, 6);
            p.fillStroke(Rgb::hex(0x241f2a));
            break;
        case Hat::Caveman: {
            const Rgb h = Rgb::hex(0x4a2e1a);
            std::vector<Point> mop;
            for (int i = 0; i <= 12; ++i) {
                const double a = kPi * (0.95 + i * 0.1 / 1.1);
                const double r = i % 2 ? kR + 4 : kR + 12;
                mop.push_back({r * std::cos(a), -4 + r * std::sin(a)});
            }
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
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, kR + 1, kPi * 1.08, kPi * 1.92);
            cairo_close_path(cr);
            p.fillStroke(Rgb::hex(0x241f2a));
            cairo_new_path(cr);
            cairo_arc(cr, 0, -2, kR + 5, kPi * 1.05, kPi * 1.95);
            p.stroke(kDark, 7);
            for (int side : {-1, 1}) {
                p.roundRect(side * (kR + 2) - 7, -10, 14, 22, 6);
                p.fillStroke(Rgb::hex(0x3a3742));
                p.roundRect(side * (kR + 2) - 3, -6, 6, 14, 3);
                p.fill(acc);
            }
            break;
        }
        case Hat::Dragon: {
            const Rgb scale = Rgb::hex(t.top);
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
            cairo_new_path(cr);
            cairo_arc(cr, 0, -4, kR + 2, kPi, 2 * kPi);
            cairo_line_to(cr, kR + 2, 2);
            cairo_line_to(cr, 12, -6);
            cairo_line_to(cr, 0, 4);
            cairo_line_to(cr, -12, -6);
            cairo_line_to(cr, -kR - 2, 2);
            cairo_close_path(cr);
            p.fillStroke(scale);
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
            p.star(18, -42, 5, 1.5, 4);
            p.fill(Rgb::hex(0xffffff));
            break;
        }
        default:
            break;
    }
}

// ---- framing --------------------------------------------------------------------------

Sprite headSprite(const std::string& name, const Theme& t, int size, double scale) {
    Sprite s{name, size, size, {}, 0.5, 0.5};
    s.draw = [&t, size, scale](Pen& p) {
        p.translate(size / 2.0, size / 2.0);
        p.scale(scale, scale);
        head(p, t);
    };
    return s;
}

Sprite icon(const std::string& name, const Theme& t) {
    Sprite s{name, 128, 128, {}, 0.5, 0.5};
    s.draw = [&t](Pen& p) {
        const Rgb back = Rgb::hex(t.accent).mix(Rgb::hex(t.top), 0.5);
        p.circle(64, 64, 60);
        p.fillGradient(back.shade(0.35), back.shade(-0.2), 4, 124);
        p.circle(64, 64, 60);
        p.stroke(outlineOf(back), 4);
        p.save();
        p.circle(64, 64, 58);
        p.clipToPath();
        p.roundRect(24, 98, 80, 50, 24);
        p.fillStroke(Rgb::hex(t.top));
        p.save();
        p.translate(64, 60);
        p.scale(1.2, 1.2);
        p.setOutline(2.1);
        head(p, t);
        p.setOutline(2.5);
        p.restore();
        p.restore();
    };
    return s;
}

}  // namespace

void addCostumes(Registry& out, const CatalogueHints& hints) {
    // Costume ids 1..60 always exist; catalogue names steer each id to a matching theme,
    // and a theme is given to one costume only so that every costume looks different.
    std::vector<int> themeOfId(61, -1);
    std::set<int> used;
    for (const CatalogueHints::Costume& c : hints.costumes) {
        if (c.id < 1 || c.id > 60) continue;
        const int t = themeFor(c.name, used);
        if (t >= 0) {
            themeOfId[c.id] = t;
            used.insert(t);
        }
    }
    for (int id = 1; id <= 60; ++id) {
        if (themeOfId[id] >= 0) continue;
        int t = id - 1;
        while (used.count(t)) t = (t + 1) % kThemeCount;
        themeOfId[id] = t;
        used.insert(t);
    }
    for (int id = 1; id <= 60; ++id) {
        const Theme& t = kThemes[themeOfId[id]];
        const std::string base = "costumes/" + std::to_string(id) + "/";
        out.push_back(headSprite(base + "Head", t, 96, 1.0));
        out.push_back(chest(base + "Chest", t));
        out.push_back(hip(base + "Hip", t));
        out.push_back(upperArm(base + "UpperArm_R", t));
        out.push_back(lowerArm(base + "LowerArm_R", t));
        out.push_back(upperArm(base + "UpperArm_L", t));
        out.push_back(lowerArm(base + "LowerArm_L", t));
        out.push_back(upperLeg(base + "UpperLeg_R", t));
        out.push_back(lowerLeg(base + "LowerLeg_R", t));
        out.push_back(upperLeg(base + "UpperLeg_L", t));
        out.push_back(lowerLeg(base + "LowerLeg_L", t));
        out.push_back(icon(base + "icon", t));
        out.push_back(headSprite(base + "picture", t, 192, 2.0));
    }
}

}  // namespace art
