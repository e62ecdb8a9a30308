// A recorded run played again by the program: the replay's report and final scene are the
// recorded run's, the player's own data folder is left alone, and a replay that is not
// this program's and this content's, or that is damaged, is refused before any frame.
#include "tests/replay/replay_fixture.h"

namespace replay_test {
namespace {

/// Records `start` in a data folder holding earlier progress, replays it, and checks the
/// two runs alike; returns the replay file.
std::string recordAndReplay(const Scratch& tmp, const std::string& start) {
    const std::string data = tmp / "data", file = tmp / "run.replay";
    // Earlier play leaves progress the recorded run starts from.
    fixtures::ragbrawl("--headless --level 1 --seconds 3 --data-dir " + data);
    const fixtures::Outcome recorded =
        fixtures::ragbrawl("--headless " + start + " --data-dir " + data + " --record " + file +
                           " --report --dump-scene");
    EXPECT_EQ(recorded.code, 0) << recorded.out;
    EXPECT_NE(recorded.out.find("\"frames\""), std::string::npos) << recorded.out;
    const eng::Replay r = decode(file);
    EXPECT_FALSE(r.saves.empty()) << "the starting saves are carried in the file";

    const std::string before = eng::folderFingerprint(data);
    const fixtures::Outcome replayed =
        fixtures::ragbrawl("--replay " + file + " --headless --report --dump-scene --record " +
                           (tmp / "again.replay"));
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_EQ(seen(replayed.out), seen(recorded.out));
    EXPECT_EQ(eng::folderFingerprint(data), before) << "the replay touched the player's saves";
    // The replayed run, recorded in turn, is the same file.
    EXPECT_EQ(readFile(tmp / "again.replay"), readFile(file));
    return file;
}

TEST(ReplayRun, APlayedLevelReplaysToTheBit) {
    Scratch tmp;
    recordAndReplay(tmp, "--level 1 --seconds 25");
}

TEST(ReplayRun, ATwoPlayerRoundReplaysToTheBit) {
    Scratch tmp;
    recordAndReplay(tmp, "--pvp --seconds 25");
}

TEST(ReplayRun, AWindowShapedRunReplaysIdentically) {
    // A window's run: uneven frame times, keys held and released, a mouse drag and a
    // finger, and a screen that changes size, written as a window's recording would be.
    Scratch tmp;
    const std::string data = tmp / "data", base = tmp / "base.replay";
    const fixtures::Outcome recorded = fixtures::ragbrawl(
        "--headless --level 1 --frames 400 --data-dir " + data + " --record " + base);
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    eng::Replay r = decode(base);
    r.headless = false;
    const float steps[] = {1.0f / 60, 1.0f / 144, 0.0212f, 1.0f / 30, 0.0169f};
    auto event = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    for (size_t i = 0; i < r.frames.size(); ++i) {
        eng::ReplayFrame& f = r.frames[i];
        f.dt = steps[i % 5];
        if (i % 90 == 10 || i % 90 == 50) {
            SDL_Event k = event(i % 90 == 10 ? SDL_KEYDOWN : SDL_KEYUP);
            k.key.keysym.sym = i % 180 < 90 ? SDLK_d : SDLK_SPACE;
            f.inputs.push_back({"", k});
        }
        if (i == 30 || i == 31 || i == 32) {
            SDL_Event m = event(i == 30   ? SDL_MOUSEBUTTONDOWN
                                : i == 31 ? SDL_MOUSEMOTION
                                          : SDL_MOUSEBUTTONUP);
            m.button.button = SDL_BUTTON_LEFT;
            m.button.x = m.motion.x = 200 + static_cast<int>(i);
            m.button.y = m.motion.y = 500;
            f.inputs.push_back({"", m});
        }
        if (i == 120) {
            SDL_Event t = event(SDL_FINGERDOWN);
            t.tfinger.x = 0.2f, t.tfinger.y = 0.7f;
            f.inputs.push_back({"", t});
        }
        if (i == 140) f.inputs.push_back({"pause", {}});
        if (i == 160) f.inputs.push_back({"pause", {}});
    }
    const std::string window = tmp / "window.replay";
    std::string error;
    ASSERT_TRUE(eng::writeReplayFile(window, r, error)) << error;

    const std::string args = " --headless --report --dump-scene --record ";
    const fixtures::Outcome first =
        fixtures::ragbrawl("--replay " + window + args + (tmp / "a.replay"));
    const fixtures::Outcome second =
        fixtures::ragbrawl("--replay " + window + args + (tmp / "b.replay"));
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(seen(first.out), seen(second.out));
    EXPECT_NE(seen(first.out), seen(recorded.out)) << "the window's input changed nothing";
    EXPECT_EQ(readFile(tmp / "a.replay"), readFile(window));
}

TEST(ReplayRun, AReplayNotOfThisProgramAndContentOrDamagedIsRefused) {
    Scratch tmp;
    const std::string file = tmp / "run.replay";
    ASSERT_EQ(fixtures::ragbrawl("--headless --level 1 --frames 60 --data-dir " + (tmp / "data") +
                                 " --record " + file)
                  .code,
              0);
    const std::string good = readFile(file);

    // Other content: the shipped content with one file changed.
    const fs::path content = tmp.dir / "content";
    fs::copy(RAGBRAWL_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    std::ofstream(content / "levels" / "levels.json", std::ios::app) << "\n";
    ASSERT_TRUE(fs::exists(content / "levels" / "levels.json"));

    eng::Replay other = decode(file);
    other.version = "0000000000000000";
    std::string error;
    ASSERT_TRUE(eng::writeReplayFile(tmp / "version.replay", other, error)) << error;
    // Well-sealed files whose start options would write where their maker chose.
    for (const std::string option : {"--screenshot", "--export-saves"}) {
        eng::Replay crafted = decode(file);
        crafted.args = {option, tmp / "written"};
        ASSERT_TRUE(eng::writeReplayFile(tmp / (option.substr(2) + ".replay"), crafted, error));
    }
    writeFile(tmp / "cut.replay", good.substr(0, good.size() * 2 / 3));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    writeFile(tmp / "flipped.replay", flipped);

    const struct {
        std::string args, says;
    } cases[] = {
        {"--replay " + file + " --content " + content.string(), "recorded with other content"},
        {"--replay " + (tmp / "version.replay"), "another version of the program"},
        {"--replay " + (tmp / "cut.replay"), "cut short"},
        {"--replay " + (tmp / "flipped.replay"), "damaged"},
        {"--replay " + (tmp / "missing.replay"), "cannot be read"},
        {"--replay " + (tmp / "screenshot.replay"), "--screenshot, which no recording holds"},
        {"--replay " + (tmp / "export-saves.replay"), "--export-saves, which no recording holds"},
        {"--replay " + file + " --seed 2", "--seed cannot be given with --replay"},
        {"--replay " + file + " --data-dir " + (tmp / "data"), "--data-dir cannot be given"},
    };
    for (const auto& c : cases) {
        const fixtures::Outcome run =
            fixtures::ragbrawl(c.args + " --headless --report --dump-scene");
        EXPECT_EQ(run.code, 2) << c.args << "\n" << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << "\n" << run.out;
        EXPECT_EQ(run.out.find("\"frames\""), std::string::npos) << c.args << ": played";
    }
    EXPECT_FALSE(fs::exists(tmp / "written"));
}

}  // namespace
}  // namespace replay_test
