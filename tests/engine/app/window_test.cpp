// The windowed loop on a real X display: this binary starts an X server of its own (Xvfb)
// and itself again on it, where the child test opens the window, runs its frames and writes
// the window's last frame; the parent then reads the picture. Skipped when Xvfb is not there.
#include <SDL.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/log.h"
#include "tests/engine/app/shot_scene.h"
#include "tests/fixtures/temp_folder.h"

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

/// An X server of this test's own. Xvfb chooses a display number no other server holds
/// (it takes the number's lock file) and writes it to a pipe once it accepts connections,
/// so the window opens neither too early nor on another test's server. It runs without
/// resetting: by default the server starts over when its last client leaves and refuses
/// connections meanwhile, so a second window opened right after the first one closed
/// would find no display.
class OwnXServer {
  public:
    explicit OwnXServer(const fs::path& logFile) : log_(logFile) {
        int fds[2];
        if (::pipe(fds) != 0) {
            why_ = "pipe failed";
            return;
        }
        ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]),
                                      "-screen",  "0",   "1920x1080x24",
                                      "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            pid_ = 0;
            ::close(fds[0]);
            why_ = "Xvfb could not be started";
            return;
        }
        // The number arrives as one line; the pipe closes early only if the server died.
        std::string line;
        pollfd ready{fds[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && ::poll(&ready, 1, 30000) > 0) {
            char buf[32];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
        ::close(fds[0]);
        if (line.find('\n') == std::string::npos || line.find_first_not_of("0123456789\n") !=
                                                        std::string::npos) {
            why_ = "Xvfb did not report a display within 30 s; its log:\n" + serverLog();
            return;
        }
        display_ = ":" + line.substr(0, line.find('\n'));
    }
    ~OwnXServer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    /// ":N", or empty when the server is not running (see `why()`).
    const std::string& display() const { return display_; }
    const std::string& why() const { return why_; }
    std::string serverLog() const {
        std::ifstream in(log_);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    fs::path log_;
    pid_t pid_ = 0;
    std::string display_;
    std::string why_;
};

TEST(WindowedRun, DrawsTheSceneIntoARealWindow) {
    std::vector<std::string> missing;
    for (const char* tool : {"Xvfb", "timeout"})
        if (!onPath(tool)) missing.push_back(tool);
    if (!missing.empty()) {
        std::string names;
        for (const auto& m : missing) names += (names.empty() ? "" : ", ") + m;
        GTEST_SKIP() << "the windowed loop needs an X server: " << names
                     << " not found (install xvfb)";
    }
    // A folder of this run's own: runs side by side never share a picture.
    fixtures::TempFolder dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string file = dir / "window.png";

    OwnXServer server(dir / "xvfb.log");
    ASSERT_FALSE(server.display().empty()) << server.why();

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.starts_with(kShotVariable) || v.starts_with("SDL_VIDEODRIVER=") ||
            v.starts_with("ASAN_OPTIONS=") || v.starts_with("DISPLAY=") ||
            v.starts_with("WAYLAND_DISPLAY="))
            continue;
        env.push_back(v);
    }
    env.push_back(std::string(kShotVariable) + "=" + file);
    env.push_back("SDL_VIDEODRIVER=x11");
    env.push_back("DISPLAY=" + server.display());
    // The X and desktop-bus libraries keep memory until exit; that is not ours to report.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                  "detect_leaks=0");
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{"timeout", "120", self, "--gtest_filter=WindowChild.*"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "timeout", nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the windowed child failed on display " << server.display() << " (status " << status
        << "); its output is above. The server's log:\n"
        << server.serverLog();

    expectShotScene(file);
}

}  // namespace
