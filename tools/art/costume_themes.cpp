// The outfits and how a catalogue name finds its outfit.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "tools/art/costume_theme.h"

namespace art::costume {
namespace {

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

std::string lower(std::string s) {
    // The cast to unsigned char matters for bytes above 127, such as those of UTF-8 letters: where
    // char is signed they are negative, and std::tolower has undefined behaviour for negative
    // values other than EOF. The string came in by value, so the caller's text keeps its case.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Taken from the array itself, so a new row widens both search loops and themeCount() with no
// second number to edit. addCostumes relies on at least sixty rows: it gives each of its sixty ids
// a different theme, and with fewer rows its search for a free one would never end.
constexpr int kThemeCount = static_cast<int>(std::size(kThemes));

// Splits text into lowercase runs of letters and digits, so "Ice-Queen" gives ice and queen, and
// "Devil's" gives devil and s. The catalogue name and the keywords of a row both go through here,
// which lets themeFor compare whole words directly. Text without a letter or digit gives an empty
// list.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    // The added space ends the last word. A word is stored only when a separator follows it, so
    // without the space "pirate captain" would give only pirate.
    for (char c : lower(text) + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            // Reached only with a word in hand, so several separators in a row add no empty
            // entries.
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

}  // namespace

// Finds a theme index for a catalogue name, or gives -1 if no free theme fits. The full theme name
// is tried over the whole table before any keyword, so "Cyber Ninja" reaches its own row although
// the earlier Ninja row has the keyword ninja. The used set is only read here: the caller must
// insert the returned index before asking again, or two costumes could share an outfit.
int themeFor(const std::string& displayName, const std::set<int>& used) {
    const std::string name = lower(displayName);
    if (name.empty()) return -1;
    // Compares the complete text, ignoring case but not spaces, so " Ninja" with a leading space
    // fails here and is caught by the keywords. A taken theme does not end the search: a second
    // "Ninja" falls through, finds no other row listing ninja, and ends as -1.
    for (int i = 0; i < kThemeCount; ++i)
        if (!used.count(i) && lower(kThemes[i].name) == name) return i;
    const std::vector<std::string> nameWords = words(displayName);
    // Rows are tried in table order and the first free one with a shared word wins, whatever the
    // word order in the name. "Dark Ghost" becomes Shadow, because that row lists dark and stands
    // before Ghost. Moving a row in kThemes can therefore change which outfit a name gets. A
    // keyword held by two rows acts as a reserve: the first "Champion" becomes Boxer, the next
    // Golden.
    for (int i = 0; i < kThemeCount; ++i) {
        if (used.count(i)) continue;
        // Whole words are compared, so "Catwoman" does not match cat, and a plural such as
        // "Pirates" needs a keyword of its own. The order of keywords within a row has no effect,
        // as any hit returns the same index.
        for (const std::string& keyword : words(kThemes[i].keywords))
            if (std::find(nameWords.begin(), nameWords.end(), keyword) != nameWords.end()) return i;
    }
    // After all names are handled, addCostumes gives such an id the first unused theme counting
    // from index id - 1, wrapping at the end of the table.
    return -1;
}

// addCostumes uses this as the modulus of its search, so it must stay the true row count: a larger
// value could send themeAt beyond the table.
int themeCount() {
    return kThemeCount;
}

// There is no range check: index must lie in 0 to themeCount() - 1, so a -1 from themeFor has to
// be replaced first, as addCostumes does in its second pass. The reference points into the static
// table and stays valid for the whole run. headSprite and icon depend on that, since their draw
// functions keep a reference to the theme and can run after addCostumes has returned.
const Theme& themeAt(int index) {
    return kThemes[index];
}

// Chooses the colour in three steps: a few themes by name, then the mohawk by its hat, then brown
// for the rest. The hat alone cannot decide, because Stickman, Zombie and Superhero all wear
// Hat::Hair yet get three different colours.
Rgb hairOf(const Theme& t) {
    // The names tested below must match the kThemes spelling exactly, capitals included. Renaming
    // a row there raises no error here; the theme just drops to the later rules, so a renamed
    // Surfer would turn from yellow hair to brown.
    const std::string n = t.name;
    if (n == "Surfer" || n == "Footballer") return Rgb::hex(0xf2d24a);
    if (n == "Rockstar" || n == "Vampire" || n == "Superhero" || n == "Disco")
        return Rgb::hex(0x241f2a);
    if (n == "Shadow") return Rgb::hex(0x1a1030);
    if (n == "Zombie") return Rgb::hex(0x3a4a2a);
    if (n == "Scientist") return Rgb::hex(0xe8e8f0);
    // Uses the theme's own accent, so a mohawk follows its row when the colours there change; Punk
    // gets 0xe04aa8 this way.
    if (t.hat == Hat::Mohawk) return Rgb::hex(t.accent);
    return Rgb::hex(0x5a3a20);
}

// Goes by hat rather than name, so a new row that reuses Hat::Santa also gets the white beard. The
// face is not looked at: a theme without Face::Beard gets a colour too, and the caller must decide
// whether a beard is drawn.
Rgb beardOf(const Theme& t) {
    if (t.hat == Hat::Wizard || t.hat == Hat::Santa) return Rgb::hex(0xf4f4f0);
    if (t.hat == Hat::Viking) return Rgb::hex(0xd9782a);
    return Rgb::hex(0x6b4226);
}

}  // namespace art::costume
