/*
 * Checks how the application reads its command line and how a headless run plays out. A parse
 * result of -1 means go on, and the options then fix a frame budget that run() works through
 * before it returns; other results are exit codes. The scene dump afterwards shows what the
 * components did.
 */
#include <gtest/gtest.h>

#include "engine/app/app.h"

namespace {

struct Case {
    std::vector<const char*> args;
    int code;  // -1: go on
    int64_t frames;
};

TEST(App, CommandLine) {
    // Seconds become frames through the frame time: 2 s at the usual 60 a second is 120, and 1 s
    // at 0.02 is 50. Where the code is not -1, the frame count is not compared.
    const Case cases[] = {
        {{"rb", "--headless"}, -1, 1},
        {{"rb", "--headless", "--frames", "30"}, -1, 30},
        {{"rb", "--headless", "--seconds", "2"}, -1, 120},
        {{"rb", "--headless", "--seconds=1", "--frame-time", "0.02"}, -1, 50},
        {{"rb", "--frames", "-3"}, 2, 0},
        {{"rb", "--frames", "1.5"}, 2, 0},
        {{"rb", "--seed"}, 2, 0},
        {{"rb", "--bogus"}, 2, 0},
        {{"rb", "--help"}, 0, 0},
    };
    for (const Case& c : cases) {
        eng::App app;
        // Keeps the messages for bad options and help out of the test's own output.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        int code = app.parse(static_cast<int>(c.args.size()), c.args.data());
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, c.code) << c.args.back();
        if (code == -1) {
            EXPECT_EQ(app.headlessFrameBudget(), c.frames) << c.args.back();
        }
    }
}

struct Counter : eng::Component {
    ENG_COMPONENT(Counter)
  public:
    int n = 0;
    float x = 0;
    void update() override { ++n; }
    // The names given here are the keys under which the dump prints the fields.
    static void describe(eng::TypeInfo<Counter>& t) {
        t.field("n", &Counter::n).field("x", &Counter::x);
    }
};

TEST(App, HeadlessRunAndDump) {
    eng::App app;
    const char* args[] = {"rb", "--headless", "--frames", "7"};
    ASSERT_EQ(app.parse(4, args), -1);
    auto& root = app.scene().createObject("Root");
    app.scene().createObject("Child", &root).addComponent<Counter>();
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.scene().time().frameCount, 7u);
    const std::string dump = eng::dumpScene(app.scene());
    EXPECT_NE(dump.find("Root [tag Untagged, layer 0]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  + Counter {\"n\":7,\"x\":0.0}"), std::string::npos) << dump;
}

}  // namespace
