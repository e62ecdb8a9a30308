// The windowed loop on a real X display: this binary starts itself again under
// `xvfb-run`, where the child test opens the window, runs its frames and writes the
// window's last frame; the parent then reads the picture. Skipped when Xvfb is not there.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/log.h"
#include "tests/engine/app/shot_scene.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kShotVariable = "RAGBRAWL_WINDOW_TEST_SHOT";

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs only inside the child started by WindowedRun below.
TEST(WindowChild, OpensTheWindowRunsItsFramesAndQuitsWhenClosed) {
    const char* shot = std::getenv(kShotVariable);
    if (!shot) GTEST_SKIP() << "runs only as the child of WindowedRun under Xvfb";
    {
        eng::App app;
        const char* args[] = {"rb", "--frames", "30", "--screenshot", shot};
        ASSERT_EQ(app.parse(5, args), -1);
        eng::Presentation& p = eng::installPresentation(app);
        ASSERT_TRUE(p.window) << "no window on the X display";
        int w = 0, h = 0;
        SDL_GetWindowSize(p.window, &w, &h);
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        EXPECT_TRUE(SDL_GetWindowFlags(p.window) & SDL_WINDOW_RESIZABLE);
        EXPECT_STREQ(SDL_GetWindowTitle(p.window), "Ragbrawl");
        buildShotScene(app.scene());
        int frames = 0;
        app.afterFrame = [&] { ++frames; };
        eng::log::LogCapture capture;
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(frames, 30);
        EXPECT_EQ(capture.count("missing picture: tests/no_such_picture"), 1);
    }
    {
        // Without a frame budget the window runs until it is closed.
        eng::App app;
        const char* args[] = {"rb"};
        ASSERT_EQ(app.parse(1, args), -1);
        int frames = 0;
        app.afterFrame = [&] {
            if (++frames == 5) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        };
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(frames, 5);
    }
}

TEST(WindowedRun, DrawsTheSceneIntoARealWindow) {
    std::vector<std::string> missing;
    for (const char* tool : {"xvfb-run", "xauth", "timeout"})
        if (!onPath(tool)) missing.push_back(tool);
    if (!missing.empty()) {
        std::string names;
        for (const auto& m : missing) names += (names.empty() ? "" : ", ") + m;
        GTEST_SKIP() << "the windowed loop needs an X server: " << names
                     << " not found (install xvfb and xauth)";
    }
    const fs::path dir = fs::temp_directory_path() / "ragbrawl_window_test";
    fs::create_directories(dir);
    const std::string file = (dir / "window.png").string();
    fs::remove(file);

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.starts_with(kShotVariable) || v.starts_with("SDL_VIDEODRIVER=") ||
            v.starts_with("ASAN_OPTIONS="))
            continue;
        env.push_back(v);
    }
    env.push_back(std::string(kShotVariable) + "=" + file);
    env.push_back("SDL_VIDEODRIVER=x11");
    // The X and desktop-bus libraries keep memory until exit; that is not ours to report.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                  "detect_leaks=0");
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{"timeout",  "120",
                                  "xvfb-run", "-a",
                                  "-s",       "-screen 0 1920x1080x24",
                                  self,       "--gtest_filter=WindowChild.*"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "timeout", nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the windowed child failed (status " << status << "); its output is above";

    expectShotScene(file);
}

}  // namespace
