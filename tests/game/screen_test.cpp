// Opening one screen alone, at the sizes a layout must hold, and playing it with a script:
// the program as a screen's developer runs it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fixtures/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind: the exit status, with -1 for a run that could not be started or did
// not exit normally, and standard output and standard error merged into one text, so a test can
// look for error messages in it.
struct Outcome {
    int code;
    std::string out;
};

/// A copy of the shipped content with the fixture screen as screens/fixture.
class ContentWithScreen {
  public:
    // Copying the whole content gives a test files it may change, as the broken bindings below do,
    // while the shipped ones stay as they are. The filesystem calls throw on failure, so a bad
    // setup stops the test before the program runs.
    ContentWithScreen() {
        fs::copy(RAGBRAWL_CONTENT_DIR, content(), fs::copy_options::recursive);
        fs::create_directories(content() + "/templates/screens");
        fs::copy_file(std::string(RAGBRAWL_TEST_FIXTURES) + "/screens/fixture.json",
                      content() + "/templates/screens/fixture.json",
                      fs::copy_options::overwrite_existing);
    }
    std::string content() const { return dir_ / "content"; }
    std::string file(const std::string& name) const { return dir_ / name; }

    /// Runs the program on this content with a fresh data folder.
    Outcome run(const std::string& args) const {
        // The shell splits and unquotes args, which is how --screen "" reaches the program as an
        // empty value. Runs by the same object share one data folder.
        const std::string cmd = std::string(RAGBRAWL_BINARY_DIR) + "/ragbrawl --content " +
                                content() + " --data-dir " + file("data") + " " + args + " 2>&1";
        Outcome r{-1, ""};
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf;
        // Reading to the end before pclose keeps the program from blocking on a full pipe.
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        const int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    std::string script(const std::string& text) const {
        // The file name is fixed, so a second script from the same object replaces the first. The
        // stream is a temporary that closes with its statement, so the text is written before the
        // path is handed on.
        const std::string f = file("play.script");
        std::ofstream(f) << text;
        return f;
    }

  private:
    fixtures::TempFolder dir_;
};

/// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& file) {
    // A PNG opens with an 8-byte signature, then the header chunk's length and type, which puts
    // the width at byte 16 and the height at byte 20, both big-endian. Width bytes 0, 0, 5, 0 give
    // 5 << 8 = 1280. The zeroed buffer makes a missing file read as 0 by 0, which fails the size
    // check.
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    auto be32 = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
    return {be32(16), be32(20)};
}

TEST(Screen, OpensAloneShownAndPlaysAScript) {
    ContentWithScreen c;
    const std::string shot = c.file("mid.png");
    const Outcome r = c.run("--headless --screen fixture --script " + c.script(
        "expect shown /Canvas/Fixture\n"
        "expect text \"Fixture screen\"\n"
        "expect hidden /Canvas/Fixture/Later\n"
        "press OK\n"
        "press Edge\n"
        "screenshot " + shot + "\n"
        "expect field /Canvas/Fixture/OK/Label Text.text \"OK\"\n"));
    EXPECT_EQ(r.code, 0) << r.out;
    // No --size was passed, so this also holds the default size.
    EXPECT_EQ(pngSize(shot), (std::pair{1280, 720}));
}

TEST(Screen, LayoutsAreSeenAtTheSizeAsked) {
    ContentWithScreen c;
    for (auto [size, w, h] : {std::tuple{"1600x720", 1600, 720}, std::tuple{"960x720", 960, 720},
                              std::tuple{"1680x720", 1680, 720}}) {
        const std::string shot = c.file(std::string(size) + ".png");
        const Outcome r = c.run(std::string("--headless --screen fixture --size ") + size +
                                " --screenshot " + shot);
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(pngSize(shot), (std::pair{w, h})) << size;
    }
    // A button anchored to the right edge stays on the screen at 4:3 and at 21:9.
    const std::string play = c.script("press Edge\n");
    // Exit code 0 stands for a press that worked, since a failed script line exits with 1.
    for (const char* size : {"960x720", "1680x720"})
        EXPECT_EQ(c.run(std::string("--headless --screen fixture --size ") + size + " --script " + play).code, 0)
            << size;
}

TEST(Screen, AFailedLineExitsOneNamingIt) {
    ContentWithScreen c;
    const std::string play = c.script("press OK\nexpect text \"Not yet\"\n");
    const Outcome r = c.run("--headless --screen fixture --script " + play);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find(play + ":2: expect text \"Not yet\": no text reads \"Not yet\" on the screen; "
                         "texts shown: \"Fixture screen\", \"OK\", \"Edge\"; /Canvas/Fixture/Later "
                         "reads it but is not seen"),
              std::string::npos)
        << r.out;
}

TEST(Screen, AnUnknownScreenIsNamedWithTheOnesThereAre) {
    ContentWithScreen c;
    const Outcome r = c.run("--headless --screen fixtur");
    EXPECT_EQ(r.code, 2) << r.out;
    // The search for the list starts at this message, and the misspelt name is followed by a quote
    // there, so it cannot pass for "fixture" itself.
    const size_t list = r.out.find("unknown screen \"fixtur\"; the screens are ");
    ASSERT_NE(list, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("fixture", list), std::string::npos) << r.out;
}

TEST(Screen, BindingsComeFromTheChosenContent) {
    ContentWithScreen c;
    // Only the copy is broken, so a complaint carrying the copy's path shows which bindings were
    // read.
    std::ofstream(c.content() + "/input/bindings.json", std::ios::trunc) << "{ broken";
    const Outcome r = c.run("--headless --screen fixture");
    EXPECT_NE(r.out.find(c.content() + "/input/bindings.json"), std::string::npos) << r.out;
}

TEST(Screen, GameOptionsInConflictOrOutOfRangeExitTwo) {
    ContentWithScreen c;
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--headless --screen fixture --sandbox", "--screen and --sandbox cannot be used together"},
        {"--headless --screen fixture --enemies 3", "--screen and --enemies cannot be used together"},
        {"--export-saves a --import-saves b", "--export-saves and --import-saves cannot be used together"},
        {"--headless --enemies 51", "--enemies takes a whole number from 1 to 50, not \"51\""},
        {"--headless --enemies 1e1", "--enemies takes a whole number from 1 to 50"},
        {"--headless --ads-outcome maybe", "--ads-outcome takes always, never or alternate"},
        {"--headless --screen \"\"", "--screen needs NAME, not an empty value"},
    };
    // Code 2 marks a refused command line, apart from the 1 of a failed script. The messages are
    // matched as parts of the output: 51 is the first number past the limit, and 1e1 is refused
    // although it equals 10.
    for (const Case& k : cases) {
        const Outcome r = c.run(k.args);
        EXPECT_EQ(r.code, 2) << k.args << "\n" << r.out;
        EXPECT_NE(r.out.find(k.message), std::string::npos) << k.args << "\n" << r.out;
    }
}

}  // namespace
