// The frame loop's order and lifecycle contract, recorded across frames.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

// Fixture tests share their log through this pointer, since neither Recorder nor Probe knows the
// fixture. It is set only between SetUp and TearDown. The fixture's scene is destroyed after
// TearDown, so any callback made then finds null.
std::vector<std::string>* g_log = nullptr;

// Writes each lifecycle callback to the log as "id.callback". awake and onEnable run inside
// addComponent, before a test can set id, so those first two entries carry the default "r" even
// for a component renamed later.
struct Recorder : eng::Component {
    ENG_COMPONENT(Recorder)
  public:
    std::string id = "r";
    // Runs after "update" is noted, so whatever the hook causes is logged behind its own
    // component's update entry.
    std::function<void(Recorder&)> onUpdate;
    void note(const char* what) {
        if (g_log) g_log->push_back(id + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

// Marks where the system hooks fall among the component callbacks. It writes without a null check,
// so it belongs only in scenes run while g_log is set.
struct Probe : eng::SceneSystem {
    void beginFrame() override { g_log->push_back("input"); }
    void fixedStep(float) override { g_log->push_back("physics"); }
    void render() override { g_log->push_back("render"); }
};

class LoopTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    // 0.02 s frames: one fixed step each.
    void frame() { scene.frame(0.02f); }
    // Declared before the scene and so destroyed after it.
    std::vector<std::string> log;
    eng::Scene scene;
};

// The log is checked once before any frame, to show that awake and onEnable happen inside
// addComponent while start waits for the frame. It is then cleared so that the second check holds
// the frame alone.
TEST_F(LoopTest, FirstFrameOrder) {
    scene.addSystem<Probe>();
    auto& r = scene.createObject("a").addComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.onEnable"}));
    log.clear();
    (void)r;
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "r.start", "r.fixedUpdate", "physics",
                                             "r.update", "r.lateUpdate", "render"}));
}

// Routines resume between update and late update; end-of-frame routines after render.
TEST_F(LoopTest, RoutinesResumeAfterUpdateAndEndOfFrameRoutinesAfterRender) {
    struct Routines : eng::Component {
        ENG_COMPONENT(Routines)
      public:
        eng::Routine eachFrame() {
            for (;;) {
                co_await eng::nextFrame();
                g_log->push_back("nextFrame");
            }
        }
        eng::Routine timed() {
            // Shorter than one 0.02 s frame, so the wait is already due in the first frame's
            // routine pass.
            co_await eng::wait(0.01f);
            g_log->push_back("wait");
        }
        eng::Routine atEnd() {
            for (;;) {
                co_await eng::endOfFrame();
                g_log->push_back("endOfFrame");
            }
        }
    };
    scene.addSystem<Probe>();
    scene.createObject("a").addComponent<Recorder>();
    auto& r = scene.createObject("b").addComponent<Routines>();
    // eachFrame and timed fall due in the same pass, and the expected log has them in the order
    // they are started here. None of the three writes anything before its first wait.
    r.startRoutine(r.eachFrame());
    r.startRoutine(r.timed());
    r.startRoutine(r.atEnd());
    log.clear();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "r.start", "r.fixedUpdate", "physics",
                                             "r.update", "nextFrame", "wait", "r.lateUpdate",
                                             "render", "endOfFrame"}));
}

TEST_F(LoopTest, ObjectCreatedInUpdateStartsBeforeItsFirstFixedUpdateNextFrame) {
    auto& parent = scene.createObject("p").addComponent<Recorder>();
    parent.id = "p";
    parent.onUpdate = [this](Recorder& self) {
        // The hook stays set for the second frame as well; without this check it would create
        // another object there.
        if (scene.time().frameCount != 1) return;
        scene.createObject("n").addComponent<Recorder>().id = "n";
        self.note("spawned");
    };
    frame();
    log.clear();
    frame();
    // Starts come before any fixed update, so n.start leads although n was created after p. Each
    // later phase then runs p before n.
    std::vector<std::string> expected{"n.start",  "p.fixedUpdate", "n.fixedUpdate", "p.update",
                                      "n.update", "p.lateUpdate",  "n.lateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST_F(LoopTest, DestroyDuringUpdateTakesEffectAtFrameEndWithChildren) {
    auto& a = scene.createObject("a");
    auto& child = scene.createObject("child", &a);
    auto& ra = a.addComponent<Recorder>();
    ra.id = "a";
    child.addComponent<Recorder>().id = "c";
    // The plain references a and child must not be used once the frame has destroyed their
    // objects; the refs can still be asked, and turn false.
    eng::Ref<eng::Object> refA(a), refChild(child);
    ra.onUpdate = [this](Recorder& self) { scene.destroy(self.object()); };
    frame();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refChild);
    // a still got its lateUpdate in the frame it asked to be destroyed, then both went.
    auto at = [&](const std::string& s) {
        // Gives the index of the first matching entry, or log.size() if there is none, which is
        // what the check on c.onDestroy compares with.
        return std::find(log.begin(), log.end(), s) - log.begin();
    };
    EXPECT_LT(at("a.lateUpdate"), at("a.onDisable"));
    // The child is disabled before its parent's onDestroy runs, so the disabling of the subtree
    // comes ahead of the parent's destruction.
    EXPECT_LT(at("c.onDisable"), at("a.onDestroy"));
    EXPECT_NE(at("c.onDestroy"), static_cast<long>(log.size()));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LoopTest, ComponentEnabledMidFrameWaitsForItsStart) {
    auto& a = scene.createObject("a").addComponent<Recorder>();
    a.id = "a";
    auto& b = scene.createObject("b").addComponent<Recorder>();
    b.id = "b";
    // Turned off before its first frame, so b has had awake and onEnable but its start is still
    // owed.
    b.setEnabled(false);
    frame();
    log.clear();
    // a was created first and updates first, so b is already enabled when its own turn in this
    // update phase comes. Only the owed start keeps b.update and b.lateUpdate out of this frame.
    a.onUpdate = [&](Recorder&) { b.setEnabled(true); };
    frame();
    // Enabled during a's update: onEnable at once, no update before its start next frame.
    EXPECT_EQ(
        log, (std::vector<std::string>{"a.fixedUpdate", "a.update", "b.onEnable", "a.lateUpdate"}));
    log.clear();
    a.onUpdate = nullptr;
    frame();
    EXPECT_EQ(log.front(), "b.start");
}

// A start owed to a component that was turned off before it came stays owed through
// frames in which nothing changes, and is paid the frame after it is back on, however it
// comes back.
TEST_F(LoopTest, AStartOwedWhileOffIsPaidTheFrameAfterItComesBack) {
    // The two ways of turning a component off and on again. The lambdas capture nothing, so they
    // fit plain function pointers, and they get top and w as arguments because each round builds
    // its own scene.
    struct Way {
        const char* what;
        void (*off)(eng::Object& top, Recorder& w);
        void (*on)(eng::Object& top, Recorder& w);
    } ways[] = {
        {"disabled", [](eng::Object&, Recorder& w) { w.setEnabled(false); },
         [](eng::Object&, Recorder& w) { w.setEnabled(true); }},
        {"its parent deactivated", [](eng::Object& t, Recorder&) { t.setActive(false); },
         [](eng::Object& t, Recorder&) { t.setActive(true); }},
    };
    for (const Way& way : ways) {
        // Used instead of the fixture's scene so that the second way starts with no objects left
        // from the first. The log is still the fixture's, hence the clearing before each recorded
        // frame.
        eng::Scene s;
        auto& a = s.createObject("a").addComponent<Recorder>();
        a.id = "a";
        auto& top = s.createObject("top");
        auto& w = s.createObject("w", &top).addComponent<Recorder>();
        w.id = "w";
        way.off(top, w);
        // The first of these frames starts a; the other two change nothing, and the start owed to
        // w must survive them.
        for (int i = 0; i < 3; ++i) s.frame(0.02f);
        log.clear();
        a.onUpdate = [&](Recorder&) { way.on(top, w); };
        s.frame(0.02f);
        EXPECT_EQ(log, (std::vector<std::string>{"a.fixedUpdate", "a.update", "w.onEnable",
                                                 "a.lateUpdate"}))
            << way.what;
        log.clear();
        a.onUpdate = nullptr;
        s.frame(0.02f);
        // w.start comes ahead of every fixed update, and from there w takes part in all phases of
        // the same frame.
        EXPECT_EQ(log, (std::vector<std::string>{"w.start", "a.fixedUpdate", "w.fixedUpdate",
                                                 "a.update", "w.update", "a.lateUpdate",
                                                 "w.lateUpdate"}))
            << way.what;
    }
}

TEST_F(LoopTest, DeactivatedSubtreeStopsUpdatingAndComesBack) {
    auto& top = scene.createObject("top");
    auto& leaf = scene.createObject("leaf", &top).addComponent<Recorder>();
    frame();
    log.clear();
    top.setActive(false);
    // No frame has run since the clearing, so onDisable comes from setActive itself.
    EXPECT_EQ(log, (std::vector<std::string>{"r.onDisable"}));
    EXPECT_FALSE(leaf.isActiveAndEnabled());
    frame();
    EXPECT_EQ(log.size(), 1u);
    top.setActive(true);
    frame();
    // There is no second r.start: it ran in the first frame, and coming back brings only onEnable.
    EXPECT_EQ(log, (std::vector<std::string>{"r.onDisable", "r.onEnable", "r.fixedUpdate",
                                             "r.update", "r.lateUpdate"}));
}

// Sixty frames of 1/60 s make one second, and its scaled length divided by 0.02 s gives the steps:
// at scale 0.5, 0.5 / 0.02 = 25. At scale 2 the 100 steps exceed the 60 frames, so some frames
// must run more than one.
TEST(FixedSteps, FiftyPerSecondOfScaledTime) {
    struct Counter : eng::Component {
        ENG_COMPONENT(Counter)
      public:
        int n = 0;
        float dt = 0;
        void fixedUpdate() override {
            ++n;
            // Read inside the step, where deltaTime must be the step's 0.02 s and not the frame's
            // 1/60 s.
            dt = scene().time().deltaTime;
        }
    };
    struct Case {
        float scale;
        int expected;
    } cases[] = {{1, 50}, {0.5f, 25}, {0, 0}, {2, 100}};
    for (auto c : cases) {
        eng::Scene scene;
        auto& counter = scene.createObject("c").addComponent<Counter>();
        scene.setTimeScale(c.scale);
        for (int i = 0; i < 60; ++i) scene.frame(1.0f / 60);
        EXPECT_EQ(counter.n, c.expected) << "time scale " << c.scale;
        // At scale 0 no step runs and dt keeps its initial 0, so there is nothing to compare.
        if (c.expected) {
            EXPECT_FLOAT_EQ(counter.dt, 0.02f);
        }
    }
}

}  // namespace
