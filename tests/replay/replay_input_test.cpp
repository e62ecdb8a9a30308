// Input that reaches the game through its input layer — random presses, drags and key
// holds on a screen that changes size, and the pause menu's own "save replay" — is played
// back as it came.
#include "tests/replay/replay_fixture.h"

namespace replay_test {
namespace {

TEST(ReplayInput, RandomInputWithTheScreenChangingSizeReplaysToTheBit) {
    // Presses, drags and key holds on a battle, with the screen's size changing under them.
    Scratch tmp;
    const std::string file = tmp / "run.replay";
    const fixtures::Outcome recorded =
        fixtures::ragbrawl("--headless --level 1 --monkey 20 --seed 3 --data-dir " +
                           (tmp / "data") + " --record " + file + " --report --dump-scene");
    ASSERT_EQ(recorded.code, 0) << recorded.out;
    const eng::Replay r = decode(file);
    bool resized = false, pointed = false;
    for (const eng::ReplayFrame& f : r.frames) {
        resized = resized || f.size != r.size;
        for (const eng::ReplayInput& in : f.inputs)
            pointed = pointed || in.event.type == SDL_FINGERUP;
    }
    ASSERT_TRUE(resized && pointed) << "the random input neither resized nor pressed";
    const fixtures::Outcome replayed =
        fixtures::ragbrawl("--replay " + file + " --headless --report --dump-scene");
    ASSERT_EQ(replayed.code, 0) << replayed.out;
    // The random input's log and summary are not the run's: the recording alone prints them.
    std::istringstream in(seen(recorded.out));
    std::string line, expected;
    while (std::getline(in, line))
        if (!line.starts_with("Monkey") && !line.starts_with("{\"monkey\""))
            expected += line + "\n";
    EXPECT_EQ(seen(replayed.out), expected);
}

TEST(ReplayInput, ThePauseMenuSavesTheRunSoFarAndItReplays) {
    // A player pauses a battle and saves its replay; the file is the run up to that press,
    // and playing it presses "save replay" again without touching the player's folder.
    Scratch tmp;
    const std::string data = tmp / "data", script = tmp / "save.script", file = tmp / "run.replay";
    writeFile(script,
              "wait 2\n"
              "hold key Escape 0.1\n"
              "press \"SAVE REPLAY\"\n"
              "expect text \"REPLAY SAVED\"\n");
    const fixtures::Outcome played = fixtures::ragbrawl(
        "--headless --level 1 --script " + script + " --data-dir " + data + " --record " + file);
    ASSERT_EQ(played.code, 0) << played.out;
    const std::string saved = data + "/replays/replay-1.replay";
    eng::Replay whole = decode(file);
    const eng::Replay part = decode(saved);
    ASSERT_GT(part.frames.size(), 120u);
    ASSERT_LE(part.frames.size(), whole.frames.size());
    whole.frames.resize(part.frames.size());
    EXPECT_EQ(eng::encodeReplay(whole), readFile(saved)) << "not the run up to the press";

    const fixtures::Outcome replayed =
        fixtures::ragbrawl("--replay " + saved + " --headless --dump-scene");
    ASSERT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("\"text\":\"REPLAY SAVED\""), std::string::npos)
        << "the replay did not press the button again";
    EXPECT_FALSE(fs::exists(data + "/replays/replay-2.replay")) << "saved into the player's folder";
}

}  // namespace
}  // namespace replay_test
