#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using platform_test::TempFolder;

namespace {

std::string text(const std::string& path) {
    auto bytes = eng::files::readAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
}

int entries(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(DataFolder, DefaultIsThePrefPathWithoutTrailingSeparator) {
    TempFolder home;
    const char* old = getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    eng::resetDataFolder();
    std::string folder = eng::dataFolder();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, home / "Ragbrawl/Ragbrawl");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(DataFolder, OverrideIsCreatedAndUsed) {
    TempFolder tmp;
    std::string dir = tmp / "a/b/data/";
    ASSERT_TRUE(eng::setDataFolder(dir));
    EXPECT_EQ(eng::dataFolder(), tmp / "a/b/data");
    EXPECT_TRUE(fs::is_directory(dir));

    // A folder that cannot exist keeps the previous choice.
    std::ofstream(tmp / "file") << "x";
    eng::log::LogCapture capture;
    EXPECT_FALSE(eng::setDataFolder(tmp / "file/sub"));
    EXPECT_EQ(eng::dataFolder(), tmp / "a/b/data");
    EXPECT_TRUE(capture.containsError("cannot be created"));
    eng::resetDataFolder();
}

TEST(Files, WriteReadExistsMoveAside) {
    TempFolder tmp;
    std::string path = tmp / "Setting.dat";
    EXPECT_FALSE(eng::files::exists(path));
    ASSERT_TRUE(eng::files::writeAtomic(path, std::string_view("first")));
    ASSERT_TRUE(eng::files::writeAtomic(path, std::string_view("second, longer")));
    EXPECT_TRUE(eng::files::exists(path));
    EXPECT_EQ(text(path), "second, longer");
    EXPECT_EQ(entries(tmp.path()), 1) << "no temporary file is left behind";
    EXPECT_FALSE(eng::files::exists(tmp.path())) << "a folder is not a file";

    ASSERT_TRUE(eng::files::moveAside(path));
    EXPECT_FALSE(eng::files::exists(path));
    EXPECT_EQ(text(path + ".corrupt"), "second, longer");

    eng::log::LogCapture capture;
    EXPECT_FALSE(eng::files::readAll(path));
    EXPECT_FALSE(eng::files::readAll(path + ".corrupt", 5)) << "larger than the cap";
    // Something other than a file in its place is refused, not waited on.
    ASSERT_EQ(mkfifo((tmp / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(eng::files::exists(tmp / "pipe"));
    EXPECT_FALSE(eng::files::readAll(tmp / "pipe"));
    EXPECT_EQ(capture.lines().size(), 3u);
}

// Fails the write step for real: the process may not grow a file past 8 bytes.
class FileSizeLimit {
  public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

TEST(Files, InterruptedWriteKeepsTheOldFile) {
    struct Case {
        const char* name;
        bool failWrite;  // otherwise the rename fails
    };
    for (Case c : {Case{"write fails", true}, Case{"rename fails", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        std::string path = tmp / "Weapon.dat";
        ASSERT_TRUE(eng::files::writeAtomic(path, std::string_view("old")));
        std::string target = path;
        if (!c.failWrite) {
            // A non-empty folder in the way: rename cannot replace it.
            target = tmp / "busy";
            fs::create_directories(target + "/inside");
        }
        eng::log::LogCapture capture;
        bool ok;
        {
            std::optional<FileSizeLimit> limit;
            if (c.failWrite) limit.emplace();
            ok = eng::files::writeAtomic(target, std::string_view("a new text, longer than 8"));
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(capture.containsError("Could not write " + target));
        EXPECT_EQ(text(path), "old");
        EXPECT_EQ(entries(tmp.path()), c.failWrite ? 1 : 2) << "the temporary file is removed";
    }
}

}  // namespace
