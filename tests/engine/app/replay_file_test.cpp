// The replay file: what is written is read back to the bit, and a damaged file is refused
// whole, whatever the damage.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/replay.h"
#include "engine/platform/files.h"

namespace eng {
namespace {

// Builds one sample Replay and sends it through encodeReplay and decodeReplay: first as it is,
// then with the text damaged, then with bad values that were encoded properly. decodeReplay
// returns whether it accepted the text, fills the Replay it is given on success and the error
// string on failure. The sample holds values that are easily lost in a text form, such as the
// largest 64-bit seed, quotes, control bytes and an empty save. The last test checks staysBelow on
// names by themselves.
Replay sample() {
    Replay r;
    r.version = "0123456789abcdef";
    r.content = "fedcba9876543210";
    r.seed = 18446744073709551615ull;
    r.headless = false;
    r.date = {2026, 12, 25};
    r.size = {1600, 720};
    r.args = {"--level", "3", "--weapon", "name with \"quotes\" and spaces"};
    // The length 9 is given because the text starts with a zero byte, at which a plain C string
    // would end: three escaped bytes, a space and five letters. The space also ends the \xff
    // escape, which would otherwise take the "b" as a further hex digit.
    r.saves = {{"Setting.dat", std::string("\0\x01\xff bytes", 9)}, {"sub/Star.dat", ""}};
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_Event finger{};
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.x = 0.1f;  // not exact in decimal
    finger.tfinger.fingerId = -7;
    // An input here is either an event with an empty press name or a named press with a blank
    // event. The last frame changes the size to 800x600, so the size has to be kept for each frame
    // and not only for the file.
    r.frames = {{1.0f / 60, {1600, 720}, {{"", key}, {"Jump", {}}}},
                {0, {1600, 720}, {}},  // the window away: no time
                {0.0171234f, {1600, 720}, {}},
                {1.0f / 3, {800, 600}, {{"", finger}}}};
    return r;
}

TEST(ReplayFile, WhatIsWrittenIsReadBackToTheBit) {
    const Replay r = sample();
    Replay back;
    std::string error;
    ASSERT_TRUE(decodeReplay(encodeReplay(r), back, error)) << error;
    EXPECT_EQ(back.version, r.version);
    EXPECT_EQ(back.content, r.content);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.headless, r.headless);
    EXPECT_EQ(back.date, r.date);
    EXPECT_EQ(back.size, r.size);
    EXPECT_EQ(back.args, r.args);
    // The count must hold before the entries are indexed below, so this one stops the test.
    ASSERT_EQ(back.saves.size(), 2u);
    EXPECT_EQ(back.saves[0].bytes, r.saves[0].bytes);
    EXPECT_EQ(back.saves[1].name, "sub/Star.dat");
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (size_t i = 0; i < r.frames.size(); ++i) {
        const ReplayFrame &a = r.frames[i], &b = back.frames[i];
        // Bits are compared, since == would let 0 and -0 pass as the same time step.
        EXPECT_EQ(std::memcmp(&a.dt, &b.dt, sizeof a.dt), 0) << "frame " << i;
        EXPECT_EQ(b.size, a.size) << "frame " << i;
        ASSERT_EQ(b.inputs.size(), a.inputs.size());
        for (size_t k = 0; k < a.inputs.size(); ++k) {
            EXPECT_EQ(b.inputs[k].press, a.inputs[k].press);
            // This covers the whole SDL_Event, not just the fields that belong to its type.
            EXPECT_EQ(std::memcmp(&a.inputs[k].event, &b.inputs[k].event, sizeof(SDL_Event)), 0);
        }
    }
    // Written again, the same text.
    EXPECT_EQ(encodeReplay(back), encodeReplay(r));
}

TEST(ReplayFile, DamageOfAnyKindIsRefusedAndNothingIsKept) {
    const std::string good = encodeReplay(sample());
    std::vector<std::pair<std::string, std::string>> cases;  // what, text
    // The cuts run from an empty text to one that lacks only its last byte.
    for (size_t cut : {size_t{0}, size_t{5}, good.size() / 2, good.size() - 20, good.size() - 1})
        cases.emplace_back("cut at " + std::to_string(cut), good.substr(0, cut));
    for (size_t at : {size_t{3}, good.find("seed") + 5, good.find("frame") + 7,
                      good.find("event") + 9, good.size() - 30, good.size() - 3}) {
        std::string flipped = good;
        // Flipping this bit turns a digit into another digit, such as '0' into '4' or '3' into
        // '7', so a damaged number can still look like a good one.
        flipped[at] ^= 0x04;
        cases.emplace_back("byte flipped at " + std::to_string(at), flipped);
    }
    cases.emplace_back("a line added", good + "frame 0x1p-6\n");
    for (const auto& [what, text] : cases) {
        Replay out;
        // The sample's seed is not 77, so a decoder that wrote into the result before it had
        // accepted the whole text would be caught.
        out.seed = 77;
        std::string error;
        EXPECT_FALSE(decodeReplay(text, out, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
        EXPECT_EQ(out.seed, 77u) << what << ": a refused file changed the result";
        EXPECT_TRUE(out.frames.empty()) << what;
    }
}

TEST(ReplayFile, WellSealedFaultsAreStillRefused) {
    // A file whose check is right but whose lines are wrong: made by a writer, not damage.
    struct Case {
        const char* what;
        void (*change)(Replay&);
        const char* says;
    };
    const Case cases[] = {
        {"a save that leaves the data folder", [](Replay& r) { r.saves[0].name = "../../.bashrc"; },
         "leaves the data folder"},
        {"an absolute save name", [](Replay& r) { r.saves[0].name = "/etc/passwd"; },
         "leaves the data folder"},
        {"a frame back in time", [](Replay& r) { r.frames[1].dt = -0.5f; }, "time step"},
    };
    for (const Case& c : cases) {
        // The change is made before encoding, so the text is consistent in itself and only the
        // value is wrong. Frame 1 has a time step of 0 in the sample, which is accepted; the
        // negative one is not.
        Replay r = sample();
        c.change(r);
        Replay out;
        std::string error;
        EXPECT_FALSE(decodeReplay(encodeReplay(r), out, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ReplayFile, SaveNamesStayBelowTheFolder) {
    // The rule goes by whole parts between slashes: "..a" is an ordinary name, while "..", "." and
    // an empty part, as in "a//b" or "a/", are refused.
    const std::pair<const char*, bool> cases[] = {
        {"Setting.dat", true}, {"replays/a.dat", true}, {"..", false},
        {"a/../b", false},     {"./a", false},          {"/a", false},
        {"a//b", false},       {"a\\b", false},         {"a/", false},
        {"", false},           {"..a", true},
    };
    for (const auto& [name, ok] : cases) EXPECT_EQ(eng::files::staysBelow(name), ok) << name;
}

}  // namespace
}  // namespace eng
