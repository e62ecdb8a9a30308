// A headless run with --screenshot draws its last frame through the software renderer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/log.h"
#include "tests/engine/app/shot_scene.h"

namespace {

namespace fs = std::filesystem;

// Runs the app headless with --screenshot and judges it by exit code, log and picture. The first
// test removes any earlier PNG before the run, so expectShotScene can only read one that this run
// wrote. The second names a folder that does not exist and expects code 1 and an error with the
// path.
TEST(Screenshot, HeadlessShowsTheSpriteAndAHalfFilledBar) {
    const fs::path dir = fs::temp_directory_path() / "ragbrawl_screenshot_test";
    fs::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    fs::remove(file);

    eng::App app;
    const char* args[] = {"rb", "--headless", "--frames", "3", "--screenshot", file.c_str()};
    ASSERT_EQ(app.parse(6, args), -1);
    eng::Scene& scene = app.scene();
    eng::installPresentation(app);

    buildShotScene(scene);

    eng::log::LogCapture capture;
    EXPECT_EQ(app.run(), 0);
    // Three frames run, yet the missing picture is reported once.
    EXPECT_EQ(capture.count("missing picture: tests/no_such_picture"), 1);

    expectShotScene(file);
}

TEST(Screenshot, AnUnwritableFileFailsTheRun) {
    eng::App app;
    const char* args[] = {"rb", "--headless", "--screenshot", "/nonexistent/dir/shot.png"};
    ASSERT_EQ(app.parse(4, args), -1);
    eng::log::LogCapture capture;
    EXPECT_EQ(app.run(), 1);
    EXPECT_TRUE(capture.containsError("/nonexistent/dir/shot.png"));
}

}  // namespace
