// The app's numeric options: out of range, not wholly a number, or in conflict, the run
// stops with 2 and a message naming the option; in range, the value is exact.
#include <gtest/gtest.h>

#include <limits>

#include "engine/app/app.h"

namespace {

// Drives App::parse with argument lists and checks both the code it returns and the text it
// printed on stderr. The parse() helper puts the program name in front and captures the stream, so
// a table row holds just the options and what is expected of them. Code 2 means the command line
// was refused, -1 that the run may go on; for accepted options the tests then read config(),
// headlessFrameBudget() or the output of run(). Every parse gets a fresh App, so no option carries
// over from one row to the next.
struct Parsed {
    int code;
    std::string err;
};

// The vector comes by value, so adding "rb" as argument zero leaves the caller's table row as it
// was.
Parsed parse(eng::App& app, std::vector<const char*> args) {
    args.insert(args.begin(), "rb");
    testing::internal::CaptureStderr();
    const int code = app.parse(static_cast<int>(args.size()), args.data());
    // GetCapturedStderr also ends the capture. Only one capture of stderr can be open at a time,
    // so a caller that wants the output of run() starts its own after this returns.
    return {code, testing::internal::GetCapturedStderr()};
}

TEST(Options, RefusesWhatWouldRunWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--frames", "1e19"},
         "--frames takes a whole number from 0 to 9223372036854775807, not \"1e19\""},
        {{"--headless", "--frames", "99999999999999999999"}, "--frames takes a whole number"},
        {{"--headless", "--frames", " 5"}, "--frames takes a whole number"},
        {{"--headless", "--seconds", "1e300"}, "--seconds takes a number from 0 to 1e+09"},
        {{"--headless", "--seconds", "inf"}, "--seconds takes a number"},
        {{"--headless", "--seconds", "nan"}, "--seconds takes a number"},
        {{"--headless", "--seconds", "-1"}, "--seconds takes a number"},
        {{"--headless", "--seed", "18446744073709551616"},
         "--seed takes a whole number from 0 to 18446744073709551615"},
        {{"--headless", "--seed", "-1"}, "--seed takes a whole number"},
        {{"--headless", "--frame-time", "0"},
         "--frame-time takes a number from 0.0001 to 0.333333, not \"0\""},
        {{"--headless", "--seconds", "10", "--frame-time", "1000"},
         "--frame-time takes a number from 0.0001 to 0.333333"},
        {{"--headless", "--size", "1280"}, "--size takes WIDTHxHEIGHT"},
        {{"--headless", "--size", "1280x"}, "--size takes WIDTHxHEIGHT"},
        {{"--headless", "--size", "10x10"}, "each a whole number from 64 to 8192, not \"10x10\""},
        {{"--headless", "--size", "99999x720"}, "--size takes WIDTHxHEIGHT"},
        {{"--headless", "--size", "-1280x720"}, "--size takes WIDTHxHEIGHT"},
        {{"--data-dir", ""}, "--data-dir needs DIR, not an empty value"},
        {{"--screenshot="}, "--screenshot needs FILE, not an empty value"},
        {{"--headless", "--frames", "3", "--seconds", "1"},
         "--frames and --seconds cannot be used together"},
        {{"--headless", "--frames", "3", "--script", "x"},
         "--frames and --script cannot be used together"},
        {{"--seconds", "2"}, "--seconds works only with --headless"},
        {{"--frame-time", "0.02"}, "--frame-time works only with --headless"},
        {{"--frame-figures", "60"}, "--frame-figures works only with --headless"},
        {{"--headless", "--frame-figures", "-1"}, "--frame-figures takes a whole number"},
    };
    for (const Case& c : cases) {
        eng::App app;
        const Parsed p = parse(app, c.args);
        EXPECT_EQ(p.code, 2) << c.message;
        // A message is searched for anywhere in the output, so a row may give just the part that
        // matters to it.
        EXPECT_NE(p.err.find(c.message), std::string::npos) << c.message << "\n" << p.err;
    }
}

TEST(Options, ValuesInRangeAreExact) {
    eng::App a;
    ASSERT_EQ(parse(a, {"--headless", "--seed", "18446744073709551615", "--size", "1600x720"}).code, -1);
    EXPECT_EQ(a.config().seed, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(a.config().size, (eng::Size{1600, 720}));

    // The budget in frames is the time divided by the frame time, rounded up: 10 / 0.333 is about
    // 30.03, so 31 frames are needed to cover the ten seconds.
    struct Budget {
        std::vector<const char*> args;
        int64_t frames;
    } budgets[] = {
        {{"--headless", "--seconds", "10", "--frame-time", "0.333"}, 31},
        {{"--headless", "--frames", "9223372036854775807"}, INT64_MAX},
        {{"--headless", "--seconds", "0"}, 0},
    };
    for (const Budget& b : budgets) {
        eng::App app;
        // The third argument is the value of the first option after --headless, enough to tell
        // which row failed.
        ASSERT_EQ(parse(app, b.args).code, -1) << b.args[2];
        EXPECT_EQ(app.headlessFrameBudget(), b.frames) << b.args[2];
    }
}

// The figure the page gives of its frames, made the same way headless: the frames after
// the first FROM, each timed, their count and mean on one line at the end.
TEST(Options, FrameFiguresTimeTheFramesAfterTheFirstOnes) {
    // Ten frames less the first 4 leave 6 to time; that row stops before the mean, which differs
    // from run to run. With 3 frames and a start of 5 nothing is timed, and the mean is printed as
    // zero.
    const struct {
        const char* frames;
        const char* from;
        const char* line;
    } cases[] = {
        {"10", "4", "frame figures: {\"from\": 4, \"frames\": 6, \"frameMs\": "},
        {"3", "5", "frame figures: {\"from\": 5, \"frames\": 0, \"frameMs\": 0.0000}"},
    };
    for (const auto& c : cases) {
        eng::App app;
        ASSERT_EQ(parse(app, {"--headless", "--frames", c.frames, "--frame-figures", c.from}).code,
                  -1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(app.run(), 0);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.line), std::string::npos) << err;
    }
}

}  // namespace
