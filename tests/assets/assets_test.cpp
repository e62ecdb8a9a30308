// The generated art and sounds: every listed file is a real picture or sound, every name
// the game's content refers to was produced, and the background theme loops cleanly.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>
#include "tests/fixtures/weapon_kinds.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Art and sounds are read from the build tree, while the catalogue and the templates come from the
// content folder.
const fs::path kAssets = fs::path(RAGBRAWL_BINARY_DIR) / "assets";
const fs::path kContent = fs::path(RAGBRAWL_CONTENT_DIR);

// A file that cannot be opened gives an empty list, not an error. Loops over the names would then
// check nothing, so ManifestListsUniqueNames and EverySoundTheGameNamesIsProduced assert that
// their list is not empty.
std::vector<std::string> readManifest(const fs::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

const std::vector<std::string>& artNames() {
    // A function-local static is filled on first use, so the manifest is read once however many
    // tests ask for it.
    static const std::vector<std::string> names = readManifest(kAssets / "art/manifest.txt");
    return names;
}

const std::vector<std::string>& soundNames() {
    static const std::vector<std::string> names = readManifest(kAssets / "sounds/manifest.txt");
    return names;
}

// The match is exact and case-sensitive. Art names carry their folder but no extension, as in
// "ui/coin".
bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A missing or malformed file makes the parser throw, which GoogleTest reports as a failure of the
// test that asked for it.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

const std::vector<std::string>& kWeaponAssets = fixtures::kWeaponKinds;

const std::vector<std::string> kBodyParts = {"Head",       "Chest",      "Hip",        "UpperArm_R",
                                             "LowerArm_R", "UpperArm_L", "LowerArm_L", "UpperLeg_R",
                                             "LowerLeg_R", "UpperLeg_L", "LowerLeg_L"};

TEST(Art, ManifestListsUniqueNames) {
    ASSERT_FALSE(artNames().empty()) << "no art manifest in " << kAssets;
    // A set drops repeats, so a name listed twice makes the two sizes differ.
    const std::set<std::string> unique(artNames().begin(), artNames().end());
    EXPECT_EQ(unique.size(), artNames().size());
}

TEST(Art, EveryPictureTheGameNamesIsProduced) {
    // This is a lower bound: the manifest may list more pictures, but each of these must be among
    // them.
    std::vector<std::string> expected = {
        "powers/heal",      "powers/protect",   "powers/freeze",      "powers/block",
        "ui/coin",          "ui/star_gold",     "ui/star_silver",     "ui/level_locked",
        "ui/level_open",    "ui/level_current", "ui/level_done",      "ui/dot_on",
        "ui/dot_off",       "ui/button",        "ui/button_green",    "ui/button_red",
        "ui/panel",         "ui/border",        "ui/bar_back",        "ui/bar_fill",
        "ui/joystick_base", "ui/joystick_knob", "ui/icon_pause",      "ui/icon_home",
        "ui/icon_reload",   "ui/icon_sound",    "ui/icon_vibration",  "ui/icon_video",
        "ui/wheel",         "ui/wheel_pointer", "ui/white",           "ui/placeholder",
        "arenas/floor",     "arenas/wall",      "hazards/flame_jet",  "hazards/gun",
        "hazards/saw",      "hazards/nails",    "hazards/chained_axe"};
    for (const char* quest : {"kill", "headshot", "spell", "pickup", "power", "win", "spin"})
        expected.push_back(std::string("quests/") + quest);
    for (const char* effect :
         {"bullet",        "arrow",     "dagger",     "grenade",   "shell", "boomerang",
          "machete",       "beam",      "laser",      "meteor",    "saw",   "shuriken",
          "paper_plane",   "lightning", "sound_wave", "explosion", "fire",  "ice",
          "shield_bubble", "heal_glow", "glow"})
        expected.push_back(std::string("effects/") + effect);
    for (int n = 1; n <= 5; ++n) expected.push_back("arenas/" + std::to_string(n) + "_back");
    // Each weapon has four views, so an asset called "sword" needs "weapons/sword_held" and three
    // more.
    for (const std::string& asset : kWeaponAssets)
        for (const char* frame : {"_held", "_button", "_store", "_clone"})
            expected.push_back("weapons/" + asset + frame);
    // Eleven body parts, an icon and a picture make 13 names per costume, 780 for the 60 costumes.
    for (int id = 1; id <= 60; ++id) {
        const std::string base = "costumes/" + std::to_string(id) + "/";
        for (const std::string& part : kBodyParts) expected.push_back(base + part);
        expected.push_back(base + "icon");
        expected.push_back(base + "picture");
    }
    // EXPECT rather than ASSERT, so one run reports every missing name.
    for (const std::string& name : expected) EXPECT_TRUE(has(artNames(), name)) << name;
}

// Decodes every picture: a file that is missing, truncated, of the wrong size or blank is
// caught here rather than as a hole on screen.
TEST(Art, EveryListedPictureDecodesAtItsRecordedSize) {
    const json meta = readJson(kAssets / "art/sprites.json");
    ASSERT_TRUE(meta.contains("sprites"));
    for (const std::string& name : artNames()) {
        SCOPED_TRACE(name);
        const fs::path file = kAssets / "art" / (name + ".png");
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // Converting to one fixed layout puts alpha in the fourth byte of each pixel, whatever
        // format the PNG was stored in. The pixel loop below relies on that.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        // Checked first, because operator[] on a const json object must not be given an absent
        // key.
        ASSERT_TRUE(meta["sprites"].contains(name));
        const json& entry = meta["sprites"][name];
        EXPECT_EQ(rgba->w, entry["width"].get<int>());
        EXPECT_EQ(rgba->h, entry["height"].get<int>());
        size_t visible = 0;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, not by width times 4, since a surface may pad its rows.
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) visible += row[x * 4 + 3] > 0;
        }
        // More than a fiftieth of the pixels must be at least partly visible: a 100 by 100 picture
        // needs over 200 of its 10000.
        EXPECT_GT(visible, static_cast<size_t>(rgba->w * rgba->h) / 50) << "picture is blank";
        SDL_FreeSurface(rgba);
        const auto pivot = entry["pivot"];
        // The pivot is a fraction of the picture's size. It may lie outside the picture, but by no
        // more than half its width or height.
        EXPECT_TRUE(pivot[0].get<double>() >= -0.5 && pivot[0].get<double>() <= 1.5);
        EXPECT_TRUE(pivot[1].get<double>() >= -0.5 && pivot[1].get<double>() <= 1.5);
    }
}

// A held weapon is placed by its pivot on the hand, and a limb hangs from its pivot: a pivot
// over empty space would leave the weapon floating beside the hand or the limb apart from
// its joint.
TEST(Art, HoldAndHingePointsLieOnThePicture) {
    const json meta = readJson(kAssets / "art/sprites.json");
    for (const std::string& name : artNames()) {
        // Only the held and clone views are tested here; the button and store views are passed
        // over.
        const bool weapon =
            name.rfind("weapons/", 0) == 0 && (name.ends_with("_held") || name.ends_with("_clone"));
        // "Arm_" and, below, "Leg_" match the upper and lower parts of both sides, such as
        // "UpperArm_R" and "LowerLeg_L". Head, chest and hip are not tested.
        const bool limb = name.rfind("costumes/", 0) == 0 && name.find("Arm_") != std::string::npos;
        const bool leg = name.rfind("costumes/", 0) == 0 && name.find("Leg_") != std::string::npos;
        if (!weapon && !limb && !leg) continue;
        SCOPED_TRACE(name);
        SDL_Surface* loaded = IMG_Load((kAssets / "art" / (name + ".png")).c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto pivot = meta["sprites"][name]["pivot"];
        // The fraction becomes a pixel position, cut to a whole number: 0.5 of a width of 101
        // gives 50.
        const int px = static_cast<int>(pivot[0].get<double>() * rgba->w);
        const int py = static_cast<int>(pivot[1].get<double>() * rgba->h);
        int opaque = 0;
        // Looks at the 5 by 5 pixels around the pivot. One pixel that is more than half opaque is
        // enough, so rounding or a pivot on an outline does not fail the test.
        for (int y = py - 2; y <= py + 2; ++y)
            for (int x = px - 2; x <= px + 2; ++x) {
                // Pixels beyond the edge count as empty and must not be read. A pivot at a corner
                // is judged by the part of the square inside the picture, and one far outside
                // finds nothing and fails.
                if (x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) continue;
                const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
                opaque += row[x * 4 + 3] > 128;
            }
        EXPECT_GT(opaque, 0) << "pivot (" << px << ", " << py << ") is over empty space";
        SDL_FreeSurface(rgba);
    }
}

TEST(Art, SlicedPicturesHaveBordersThatLeaveACentre) {
    const json meta = readJson(kAssets / "art/sprites.json");
    for (const char* name :
         {"ui/button", "ui/button_green", "ui/button_red", "ui/panel", "ui/border", "ui/bar_back",
          "ui/bar_fill", "ui/select_border", "ui/tab", "ui/tab_active", "ui/ribbon"}) {
        SCOPED_TRACE(name);
        const json& entry = meta["sprites"][name];
        ASSERT_TRUE(entry.contains("border"));
        const auto b = entry["border"].get<std::vector<int>>();
        // The size must be known before the four entries are read by index below.
        ASSERT_EQ(b.size(), 4u);
        for (int v : b) EXPECT_GT(v, 0);
        // Entries 0 and 2 are taken from the width, 1 and 3 from the height. Borders of 10 and 10
        // need a width of at least 21, so that something remains between them.
        EXPECT_LT(b[0] + b[2], entry["width"].get<int>());
        EXPECT_LT(b[1] + b[3], entry["height"].get<int>());
    }
}

// A player picks a costume by its look: no two costumes may share a head or a torso.
TEST(Art, EveryCostumeLooksDifferent) {
    for (const char* part : {"Head", "Chest", "icon"}) {
        SCOPED_TRACE(part);
        // Keyed by the complete contents of a file, with the costume that first had them as the
        // value, so a failure can name both costumes. A new map is used for each part, since only
        // pictures of the same part are compared.
        std::map<std::string, int> seen;
        for (int id = 1; id <= 60; ++id) {
            std::ifstream in(
                kAssets / "art/costumes" / std::to_string(id) / (std::string(part) + ".png"),
                std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            // A missing file reads as empty. Stopping here keeps two missing pictures from being
            // reported as costumes that look alike.
            ASSERT_FALSE(bytes.empty()) << id;
            // emplace leaves an existing entry alone and returns it, so on a repeat `it->second`
            // is the earlier costume.
            const auto [it, fresh] = seen.emplace(bytes, id);
            EXPECT_TRUE(fresh) << "costume " << id << " looks like costume " << it->second;
        }
    }
}

// Fields of catalogue records that name a picture.
const std::set<std::string> kSpriteFields = {
    "Sprite",     "SpriteStore", "icon",       "picture",    "iconPower",  "iconQuest",
    "sprite",     "Head",        "Chest",      "Hip",        "UpperArm_R", "LowerArm_R",
    "UpperArm_L", "LowerArm_L",  "UpperLeg_R", "LowerLeg_R", "UpperLeg_L", "LowerLeg_L"};

// Walks the tree depth first and adds to `out` each non-empty string held by one of `fields`,
// paired with its path. Starting from "weapons.json", the icon of the third record is reported as
// "weapons.json[2].icon".
void collectSprites(const json& node, const std::string& where, const std::set<std::string>& fields,
                    std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            collectSprites(node[i], where + "[" + std::to_string(i) + "]", fields, out);
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // A listed field that holds an object or array is searched further instead. Numbers
            // and empty strings also go to the recursive call, which ignores plain values.
            if (fields.count(key) && value.is_string() && !value.get<std::string>().empty())
                out.emplace_back(where + "." + key, value.get<std::string>());
            else
                collectSprites(value, where + "." + key, fields, out);
        }
    }
}

TEST(Art, EveryPictureNamedByTheCatalogueExists) {
    const fs::path folder = kContent / "catalogue";
    // A missing folder skips the test instead of failing it; a folder that exists but yields
    // nothing fails at the end.
    if (!fs::exists(folder)) GTEST_SKIP() << "no catalogue yet";
    size_t checked = 0;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().extension() != ".json") continue;
        std::vector<std::pair<std::string, std::string>> sprites;
        collectSprites(readJson(file.path()), file.path().filename().string(), kSpriteFields,
                       sprites);
        for (const auto& [where, name] : sprites) {
            EXPECT_TRUE(has(artNames(), name)) << where << " names \"" << name << "\"";
            ++checked;
        }
    }
    const fs::path weapons = folder / "weapons.json";
    // These four names are built from "assetName", which is not a sprite field, so the walk above
    // cannot find them.
    if (fs::exists(weapons))
        for (const json& w : readJson(weapons)) {
            const std::string asset = w.value("assetName", "");
            for (const char* frame : {"_held", "_button", "_store", "_clone"})
                EXPECT_TRUE(has(artNames(), "weapons/" + asset + frame)) << asset << frame;
            ++checked;
        }
    // Without this, a catalogue whose field names had changed could pass with nothing compared.
    EXPECT_GT(checked, 0u);
}

// Templates (fighters, weapons, effects, the HUD) show pictures through their "sprite" fields.
TEST(Art, EveryPictureNamedByTheTemplatesExists) {
    for (const auto& file : fs::recursive_directory_iterator(kContent)) {
        // Files directly in a catalogue folder are left to the test above, which follows a wider
        // set of fields.
        if (file.path().extension() != ".json" ||
            file.path().parent_path().filename() == "catalogue")
            continue;
        std::vector<std::pair<std::string, std::string>> sprites;
        // The path relative to the content folder tells apart templates that share a file name in
        // different folders.
        collectSprites(readJson(file.path()), fs::relative(file.path(), kContent).string(),
                       {"sprite"}, sprites);
        for (const auto& [where, name] : sprites)
            EXPECT_TRUE(has(artNames(), name)) << where << " names \"" << name << "\"";
    }
}

// A decoded sound. The samples are taken as 16-bit whatever `audio.format` says, so their values
// mean something only for the format that EveryListedSoundIsShortAudibleMonoPcm demands.
struct Wav {
    SDL_AudioSpec audio{};
    std::vector<int16_t> samples;
};

// Returns false and leaves the samples as they were when SDL cannot load the file; SDL_GetError()
// then holds the reason. On success the data is copied, so the caller has nothing to free.
bool loadWav(const fs::path& file, Wav& out) {
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &out.audio, &data, &bytes)) return false;
    // Two bytes make one sample. An odd last byte is dropped: 1001 bytes give 500 samples, and the
    // copy below takes exactly 1000 bytes.
    out.samples.resize(bytes / 2);
    std::memcpy(out.samples.data(), data, out.samples.size() * 2);
    SDL_FreeWAV(data);
    return true;
}

TEST(Sounds, EverySoundTheGameNamesIsProduced) {
    ASSERT_FALSE(soundNames().empty()) << "no sound manifest in " << kAssets;
    for (const char* name :
         {"punch", "hit",       "hurt",   "hurt2",  "head_hit", "death",     "swing",  "throw",
          "pick",  "drop",      "skill",  "shoot",  "laser",    "explosion", "boom",   "boomerang",
          "saw",   "lightning", "meteor", "freeze", "heal",     "protect",   "block",  "coin",
          "click", "win",       "lose",   "star",   "spin",     "tick",      "reward", "ori"})
        EXPECT_TRUE(has(soundNames(), name)) << name;
}

TEST(Sounds, EveryListedSoundIsShortAudibleMonoPcm) {
    for (const std::string& name : soundNames()) {
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(loadWav(kAssets / "sounds" / (name + ".wav"), wav)) << SDL_GetError();
        EXPECT_EQ(wav.audio.format, AUDIO_S16LSB);
        EXPECT_EQ(wav.audio.channels, 1);
        EXPECT_TRUE(wav.audio.freq == 22050 || wav.audio.freq == 44100) << wav.audio.freq;
        // Samples divided by rate is the length only because there is one channel: 11025 samples
        // at 22050 Hz last half a second.
        const double seconds = static_cast<double>(wav.samples.size()) / wav.audio.freq;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, name == "ori" ? 30.0 : 5.0) << "sounds are short; the theme a loop";
        int peak = 0;
        // Taken as int, since the magnitude of the lowest sample, 32768, does not fit in 16 bits.
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "sound is silent or nearly so";
        // Full scale in either direction counts as clipping, so the highest peak that passes is
        // 32766.
        EXPECT_LT(peak, 32767) << "sound clips";
    }
}

// Builds a number from `size` bytes stored lowest first, whatever the byte order of the machine.
// It starts at the highest byte and shifts, so 0x44 0xAC 0x00 0x00 becomes 0xAC44, or 44100. The
// cast to uint8_t keeps bytes above 0x7F from being sign-extended. The caller must make sure the
// bytes exist.
uint32_t little(const std::string& bytes, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// SDL forgives a wrong chunk size; other players and editors do not. Every header field
// must agree with the file itself.
TEST(Sounds, EveryWavHeaderDescribesItsFileExactly) {
    for (const std::string& name : soundNames()) {
        SCOPED_TRACE(name);
        std::ifstream in(kAssets / "sounds" / (name + ".wav"), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // The 44-byte header plus one 16-bit sample. This also guarantees that the fixed offsets
        // read below lie inside the file.
        ASSERT_GE(bytes.size(), 46u);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        // The RIFF size leaves out its own tag and size field, 8 bytes in all: a file of 1044
        // bytes must say 1036.
        EXPECT_EQ(little(bytes, 4, 4), bytes.size() - 8) << "RIFF size";
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(little(bytes, 16, 4), 16u) << "fmt chunk size";
        EXPECT_EQ(little(bytes, 20, 2), 1u) << "PCM";
        EXPECT_EQ(little(bytes, 22, 2), 1u) << "channels";
        const uint32_t rate = little(bytes, 24, 4);
        // One channel of two bytes per sample: 44100 Hz must give 88200 bytes a second.
        EXPECT_EQ(little(bytes, 28, 4), rate * 2) << "byte rate";
        EXPECT_EQ(little(bytes, 32, 2), 2u) << "block align";
        EXPECT_EQ(little(bytes, 34, 2), 16u) << "bits per sample";
        // The data chunk must come straight after the 16-byte format chunk. As its size must also
        // reach the end of the file, no other chunk may stand before or after it.
        EXPECT_EQ(bytes.substr(36, 4), "data");
        EXPECT_EQ(little(bytes, 40, 4), bytes.size() - 44) << "data size";
    }
}

// Loudness as heard: the highest mean square over 50 ms windows (25 ms apart), in dB of
// full scale.
double loudnessDb(const Wav& wav) {
    // A twentieth of a second: 2205 samples at 44100 Hz, with a new window every 1102. The overlap
    // keeps a short blow from being split between two windows and measured too low.
    const size_t window = static_cast<size_t>(wav.audio.freq) / 20;
    double best = 0;
    for (size_t start = 0; start < wav.samples.size(); start += window / 2) {
        // The last window is cut at the end of the sound and averaged over its own length, so a
        // sound shorter than 50 ms is not diluted by missing samples.
        const size_t end = std::min(wav.samples.size(), start + window);
        double sum = 0;
        for (size_t i = start; i < end; ++i) sum += std::pow(wav.samples[i] / 32767.0, 2);
        best = std::max(best, sum / static_cast<double>(end - start));
        // Once a window reaches the end, a later start would only measure a part of it again.
        if (end == wav.samples.size()) break;
    }
    // The factor is 10, not 20, because the value is already a square: a mean square of 0.1 is -10
    // dB. Silence has no logarithm, so it gets -200, far below the range the loudness test
    // accepts.
    return best > 0 ? 10 * std::log10(best) : -200;
}

// Blows and blasts are loudest, effects a little below, the music and the interface well
// under the action; no sound stands out above the blows or drops out of hearing.
TEST(Sounds, EachKindOfSoundPlaysAtItsLoudness) {
    // One or two examples of each kind, with the level expected in dB.
    const struct {
        const char* name;
        double db;
    } kinds[] = {{"punch", -7},  {"explosion", -7}, {"laser", -9}, {"swing", -10},
                 {"ori", -12},   {"coin", -13},     {"error", -13}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        Wav wav;
        ASSERT_TRUE(loadWav(kAssets / "sounds" / (std::string(k.name) + ".wav"), wav));
        // Half a decibel either way: "punch" may lie between -7.5 and -6.5.
        EXPECT_NEAR(loudnessDb(wav), k.db, 0.5);
    }
    for (const std::string& name : soundNames()) {
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(loadWav(kAssets / "sounds" / (name + ".wav"), wav));
        const double db = loudnessDb(wav);
        // The ceiling is the upper end of the tolerance for the loudest kinds, -7 plus 0.5, so no
        // listed sound may exceed what a blow may reach.
        EXPECT_LE(db, -6.5);
        EXPECT_GE(db, -15.0);
    }
}

// The theme repeats for as long as a battle lasts: the jump from its last sample back to its
// first must be no bigger than an ordinary step inside the music.
TEST(Sounds, BackgroundThemeLoopsWithoutAClick) {
    Wav wav;
    ASSERT_TRUE(loadWav(kAssets / "sounds/ori.wav", wav));
    // More than one second of samples, which also makes sure that the reads of the first and last
    // sample and the list of steps below are not empty.
    ASSERT_GT(wav.samples.size(), static_cast<size_t>(wav.audio.freq));  // a real piece of music
    const int first = wav.samples.front(), last = wav.samples.back();
    // Both ends must also be near zero, within about 3 percent of full scale, not merely close to
    // each other.
    EXPECT_LT(std::abs(first), 1000);
    EXPECT_LT(std::abs(last), 1000);
    std::vector<int> steps;
    for (size_t i = 1; i < wav.samples.size(); ++i)
        steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The step that nine tenths of all steps do not exceed: of 1000 sorted steps, the one at index
    // 900. Using the largest step instead would let a single sharp attack in the music excuse a
    // click at the seam.
    const int typical = steps[steps.size() * 9 / 10];
    // The floor of 200 keeps a very smooth theme from being held to a jump too small to matter.
    EXPECT_LE(std::abs(last - first), std::max(typical, 200));
}

// Fields of templates and records that name a sound played through the sound manager.
bool isSoundField(const std::string& key) {
    // Only the start of the key is compared, so longer names such as "nameSoundHit" count as well.
    for (const char* prefix :
         {"nameSound", "nameSource", "nameAudio", "nameGachapon", "nameRewarl", "audio"})
        if (key.rfind(prefix, 0) == 0) return true;
    return false;
}

// Works like collectSprites, but whether "clip" names a sound depends on the other fields of the
// same object, so each object is judged before its entries are visited.
void collectSounds(const json& node, const std::string& where,
                   std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            collectSounds(node[i], where + "[" + std::to_string(i) + "]", out);
    } else if (node.is_object()) {
        // A sound entry or an audio source names its clip, the file it plays.
        const bool playsClip = node.contains("volume") || node.contains("loop") ||
                               node.value("type", "") == "AudioSource";
        for (const auto& [key, value] : node.items()) {
            // In any other object "clip" is not taken as a sound name, though an object or array
            // under it is still searched.
            const bool named = isSoundField(key) || (key == "clip" && playsClip);
            if (named && value.is_string() && !value.get<std::string>().empty())
                out.emplace_back(where + "." + key, value.get<std::string>());
            else
                collectSounds(value, where + "." + key, out);
        }
    }
}

TEST(Sounds, EverySoundNamedByTheContentExists) {
    // One walk covers the templates and the catalogue together, since the same sound fields are
    // followed in both.
    for (const auto& file : fs::recursive_directory_iterator(kContent)) {
        if (file.path().extension() != ".json") continue;
        std::vector<std::pair<std::string, std::string>> sounds;
        collectSounds(readJson(file.path()), fs::relative(file.path(), kContent).string(), sounds);
        for (const auto& [where, name] : sounds)
            EXPECT_TRUE(has(soundNames(), name)) << where << " names sound \"" << name << "\"";
    }
}

}  // namespace
