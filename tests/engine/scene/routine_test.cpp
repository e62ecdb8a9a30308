/*
 * Checks in which frame, and where within it, a routine resumes after each kind of wait, and what
 * ends it early. startRoutine runs the body at once up to its first wait; after that only
 * scene.frame carries it on. Timed waits follow scaled time, so the tests drive frames of fixed
 * length and compare frame numbers or step counts. Turning the object off drops its routines for
 * good.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace {

struct Waiter : eng::Component {
    ENG_COMPONENT(Waiter)
  public:
    // Zero means not resumed yet, which works because the first frame is number 1.
    uint64_t resumedFrame = 0;
    int steps = 0;
    eng::Routine waitOne() {
        co_await eng::wait(1.0f);
        resumedFrame = scene().time().frameCount;
    }
    eng::Routine counting() {
        for (;;) {
            ++steps;
            co_await eng::nextFrame();
        }
    }
};

TEST(Routines, WaitResumesInFirstFrameWhoseScaledTimeReachesIt) {
    struct Case {
        float scale;
        uint64_t frame;  // 60 fps frames: started in frame 1 at t = 1/60 * scale
    } cases[] = {{1, 61}, {0.5f, 121}};
    for (auto c : cases) {
        eng::Scene scene;
        auto& w = scene.createObject("w").addComponent<Waiter>();
        scene.setTimeScale(c.scale);
        // Puts the start of the wait in frame 1 instead of at time zero.
        scene.frame(1.0f / 60);
        w.startRoutine(w.waitOne());
        // At scale 1 the wait starts at 1/60 s and is due at 61/60 s, in frame 61. At scale 0.5 it
        // starts at 1/120 s and is due at 121/120 s, in frame 121. The limit of 200 makes a wait
        // that never ends fail instead of hanging.
        for (int i = 0; i < 200 && !w.resumedFrame; ++i) scene.frame(1.0f / 60);
        EXPECT_EQ(w.resumedFrame, c.frame) << "time scale " << c.scale;
    }
}

// A wait begun inside update() never ends in that same frame's routine pass, however short.
TEST(Routines, WaitStartedInUpdateResumesNextFrame) {
    struct Starter : eng::Component {
        ENG_COMPONENT(Starter)
      public:
        bool useNextFrame = true;
        std::vector<uint64_t> resumed;
        void update() override {
            // Without the frame check every update would start one more routine and add its frames
            // to resumed.
            if (scene().time().frameCount == 1) startRoutine(run());
        }
        eng::Routine run() {
            for (int i = 0; i < 3; ++i) {
                if (useNextFrame)
                    co_await eng::nextFrame();
                else
                    co_await eng::wait(0);
                resumed.push_back(scene().time().frameCount);
            }
        }
    };
    for (bool useNextFrame : {true, false}) {
        SCOPED_TRACE(useNextFrame ? "nextFrame()" : "wait(0)");
        eng::Scene scene;
        auto& s = scene.createObject("s").addComponent<Starter>();
        s.useNextFrame = useNextFrame;
        for (int i = 0; i < 5; ++i) scene.frame(1.0f / 60);
        // Three waits give three successive frames, so a wait begun during the routine pass also
        // holds until the next frame. Five frames are run, leaving one in which nothing more may
        // be added.
        EXPECT_EQ(s.resumed, (std::vector<uint64_t>{2, 3, 4}));
    }
}

TEST(Routines, NothingTimedResumesWhilePaused) {
    eng::Scene scene;
    auto& w = scene.createObject("w").addComponent<Waiter>();
    w.startRoutine(w.waitOne());
    scene.setTimeScale(0);
    // Five seconds of real time, far beyond the one-second wait, but no scaled time passes.
    for (int i = 0; i < 300; ++i) scene.frame(1.0f / 60);
    EXPECT_EQ(w.resumedFrame, 0u);
    scene.setTimeScale(1);
    // One frame more than a second needs, so rounding in the summed time cannot leave the wait
    // just short.
    for (int i = 0; i < 61; ++i) scene.frame(1.0f / 60);
    EXPECT_NE(w.resumedFrame, 0u);
}

TEST(Routines, StopOnDeactivateAndRefuseOnInactive) {
    eng::Scene scene;
    auto& o = scene.createObject("Hero");
    auto& w = o.addComponent<Waiter>();
    w.startRoutine(w.counting());
    EXPECT_EQ(w.steps, 1);  // runs at once up to its first wait
    scene.frame(0.02f);
    EXPECT_EQ(w.steps, 2);
    // Off and on again with no frame between: the routine is dropped at the first call and not
    // brought back by the second, so steps stays at 2.
    o.setActive(false);
    o.setActive(true);
    scene.frame(0.02f);
    EXPECT_EQ(w.steps, 2);

    o.setActive(false);
    // Has to exist before the refused start to catch its error.
    eng::log::LogCapture logs;
    // counting() by itself only makes the routine; as the start is refused, the body never runs
    // and steps does not move.
    w.startRoutine(w.counting());
    EXPECT_EQ(w.steps, 2);
    EXPECT_TRUE(logs.containsError("\"Hero\" is inactive"));
}

TEST(Routines, EndOfFrameResumesAfterRenderOfTheSameFrame) {
    struct Sys : eng::SceneSystem {
        std::vector<std::string>* log;
        void render() override { log->push_back("render"); }
    };
    struct Eof : eng::Component {
        ENG_COMPONENT(Eof)
      public:
        std::vector<std::string>* log;
        void update() override {
            if (scene().time().frameCount == 1) startRoutine(run());
        }
        eng::Routine run() {
            co_await eng::endOfFrame();
            log->push_back("eof");
        }
    };
    // Declared before the scene so that it outlives the system and the component, which hold plain
    // pointers to it. Those have no initial value and must be set before the first frame.
    std::vector<std::string> log;
    eng::Scene scene;
    scene.addSystem<Sys>().log = &log;
    scene.createObject("e").addComponent<Eof>().log = &log;
    scene.frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"render", "eof"}));
}

TEST(Routines, RoutineDestroyingItsOwnObjectIsSafe) {
    struct Selfish : eng::Component {
        ENG_COMPONENT(Selfish)
      public:
        eng::Routine run() {
            co_await eng::nextFrame();
            object().setActive(false);  // drops this very routine while it runs
            // The body runs on to this wait after being dropped, so the coroutine's state must
            // stay alive until it suspends here.
            co_await eng::nextFrame();
            ADD_FAILURE() << "resumed after deactivation";
        }
    };
    eng::Scene scene;
    auto& s = scene.createObject("s").addComponent<Selfish>();
    s.startRoutine(s.run());
    // The first frame resumes the routine and drops it; the rest would expose one that was wrongly
    // kept.
    for (int i = 0; i < 5; ++i) scene.frame(0.02f);
}

}  // namespace
