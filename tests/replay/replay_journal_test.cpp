// The journal a run keeps of its frames: what it writes is the replay file the same frames
// make, byte for byte, at any moment of the run, and the memory it holds does not grow
// with the frames (hours of play, a random player's drags).
#include "tests/replay/replay_fixture.h"

namespace replay_test {
namespace {

eng::Replay header() {
    eng::Replay r;
    r.version = "0123456789abcdef";
    r.content = "fedcba9876543210";
    r.seed = 7;
    r.headless = false;
    r.date = *eng::parseDate("2026-12-25");
    r.size = {1280, 720};
    r.args = {"--level", "3"};
    r.saves = {{"prefs.json", "{\"sound\":true}"}, {"slots/a.dat", std::string("\0\x01\xff", 3)}};
    return r;
}

SDL_Event drag(int x) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    return e;
}

/// Gives `frame` to the journal and to the replay it is compared with.
void add(eng::ReplayJournal& journal, eng::Replay& expected, const eng::ReplayFrame& frame) {
    for (const eng::ReplayInput& in : frame.inputs) journal.input(in);
    journal.frame(frame.dt, frame.size);
    expected.frames.push_back(frame);
}

TEST(ReplayJournal, WritesTheFileTheFramesMakeAtEveryMoment) {
    // Equal and uneven steps, a screen changing size (and back), events and presses, long
    // stretches of plain frames, and saves in the middle of a stretch, before and after
    // lines went to the scratch file: each save is the file of the frames so far, and
    // saving changes nothing that follows.
    Scratch tmp;
    const std::string file = tmp / "run.replay";
    eng::ReplayJournal journal;
    journal.start({1280, 720});
    eng::Replay expected = header();
    const float sixtieth = 1.0f / 60;
    struct Stretch {
        int frames;
        float dt;
        eng::Size size;
        int inputEvery;  // 0: none
    };
    const Stretch stretches[] = {
        {1, sixtieth, {1280, 720}, 0},   {500, sixtieth, {1280, 720}, 0},
        {3, 0.0212f, {1280, 720}, 1},    {40, sixtieth, {1600, 720}, 7},
        {1, 1.0f / 144, {1600, 720}, 0}, {2, 1.0f / 144, {1280, 720}, 0},
        {1500, sixtieth, {1280, 720}, 1},  // lines enough to go to the scratch file
        {900, sixtieth, {1280, 720}, 0}, {60, 0.0169f, {800, 480}, 2},
    };
    std::string error;
    ASSERT_TRUE(journal.write(file, expected, error)) << error;
    EXPECT_EQ(readFile(file), eng::encodeReplay(expected)) << "no frames yet";
    int n = 0;
    for (const Stretch& s : stretches) {
        for (int i = 0; i < s.frames; ++i, ++n) {
            eng::ReplayFrame f{s.dt, s.size, {}};
            if (s.inputEvery && i % s.inputEvery == 0) {
                f.inputs.push_back({"", drag(n)});
                if (n % 3 == 0) f.inputs.push_back({"Jump", {}});
            }
            add(journal, expected, f);
            if (i == s.frames / 2 || i == s.frames - 1) {
                ASSERT_TRUE(journal.write(file, expected, error)) << error;
                ASSERT_EQ(readFile(file), eng::encodeReplay(expected))
                    << "after " << n + 1 << " frames";
            }
        }
    }
    EXPECT_EQ(journal.frames(), expected.frames.size());
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.dir), fs::directory_iterator()), 1)
        << "a save left its temporary file";
}

TEST(ReplayJournal, HoldsNoMoreMemoryAfterHoursOfInputThanAfterAMinute) {
    // A random player's half hour: a drag every other frame. The old journal kept every
    // input in memory (about a hundred bytes each); this one only the next frame's.
    Scratch tmp;
    eng::ReplayJournal journal;
    journal.start({1280, 720});
    const uint64_t minute = 60 * 60, halfHour = 30 * minute;
    size_t afterAMinute = 0, most = 0;
    for (uint64_t f = 0; f < halfHour; ++f) {
        if (f % 2 == 0) journal.input({"", drag(static_cast<int>(f))});
        journal.frame(1.0f / 60, {1280, 720});
        most = std::max(most, journal.heldBytes());
        if (f + 1 == minute) afterAMinute = most;
    }
    EXPECT_LE(most, afterAMinute) << "the memory grew with the frames";
    EXPECT_LT(most, size_t{256} << 10);

    const std::string file = tmp / "run.replay";
    std::string error;
    ASSERT_TRUE(journal.write(file, header(), error)) << error;
    eng::Replay r = decode(file);
    ASSERT_EQ(r.frames.size(), halfHour);
    EXPECT_EQ(r.frames[0].inputs.size(), 1u);
    EXPECT_EQ(r.frames.back().inputs.size(), 0u);
    EXPECT_EQ(r.frames[halfHour - 2].inputs.at(0).event.motion.x,
              static_cast<int>(halfHour - 2));
}

}  // namespace
}  // namespace replay_test
