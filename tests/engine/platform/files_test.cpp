/*
 * Checks the data folder and the file writes against a real file system, using a temporary folder
 * per case. Failures are brought about for real: a file size limit, a folder in the way, a lock or
 * link on the companion file, and a child process killed in the middle of writing. After each one
 * the tests read the files back and count the folder's entries, so both lost contents and leftover
 * temporary files are noticed. The environment, the folder override and the size limit belong to
 * the whole process, so each test that changes one puts it back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "tests/fixtures/temp_folder.h"

namespace fs = std::filesystem;
using fixtures::TempFolder;

namespace {

// A failed read becomes a marker text, so a comparison fails with a readable message and an
// unreadable file is not taken for an empty one.
std::string text(const std::string& path) {
    auto bytes = eng::files::readAll(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
}

// Counts files, folders and links directly in dir, without going into subfolders.
int entries(const std::string& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(DataFolder, DefaultIsThePrefPathWithoutTrailingSeparatorMadeAgainWhenGone) {
    TempFolder first, second;
    const char* old = getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = old ? old : "";
    // Drops any override, which would otherwise hide the default being tested.
    eng::resetDataFolder();
    std::vector<std::string> folders;
    setenv("XDG_DATA_HOME", first.path().c_str(), 1);
    folders.push_back(eng::dataFolder());
    setenv("XDG_DATA_HOME", second.path().c_str(), 1);  // the answer follows the environment
    folders.push_back(eng::dataFolder());
    fs::remove_all(second / "Ragbrawl");  // removed while the game runs
    folders.push_back(eng::knownDataFolder());
    // Looked at now, before the next dataFolder() call makes the folder again. The checks wait
    // until the environment is restored.
    const bool lookedAt = fs::exists(folders.back());
    folders.push_back(eng::dataFolder());  // made again
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    const std::string at = second / "Ragbrawl/Ragbrawl";
    EXPECT_EQ(folders, (std::vector<std::string>{first / "Ragbrawl/Ragbrawl", at, at, at}));
    EXPECT_FALSE(lookedAt) << "the known folder is named without making it";
    EXPECT_TRUE(fs::is_directory(folders.back()));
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
    // The parent in this path is a regular file, so no folder can be made below it.
    EXPECT_FALSE(eng::setDataFolder(tmp / "file/sub"));
    EXPECT_EQ(eng::dataFolder(), tmp / "a/b/data");
    EXPECT_TRUE(capture.containsError("cannot be created"));
    // The override is shared by the process; later tests must not inherit a path inside this
    // temporary folder.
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
    // The file holds 14 bytes against a cap of 5: it is refused whole, not cut short.
    EXPECT_FALSE(eng::files::readAll(path + ".corrupt", 5)) << "larger than the cap";
    // Something other than a file in its place is refused, not waited on.
    ASSERT_EQ(mkfifo((tmp / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(eng::files::exists(tmp / "pipe"));
    EXPECT_FALSE(eng::files::readAll(tmp / "pipe"));
    // One line for each of the three refused reads: missing, too large, and not a file. The
    // exists() calls log nothing.
    EXPECT_EQ(capture.lines().size(), 3u);
}

// Fails the write step for real: the process may not grow a file past 8 bytes.
class FileSizeLimit {
  public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default this signal ends the process when a write passes the limit; ignored, it lets
        // the write fail with an error that the code under test can handle.
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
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
            // The limit covers the whole process, the test's own output included, so it ends with
            // this block, before any check can print.
            std::optional<FileSizeLimit> limit;
            if (c.failWrite) limit.emplace();
            ok = eng::files::writeAtomic(target, std::string_view("a new text, longer than 8"));
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(capture.containsError("Could not write " + target));
        EXPECT_EQ(text(path), "old");
        // With a failed write only Weapon.dat remains; with a failed rename the busy folder stands
        // beside it, which makes 2.
        EXPECT_EQ(entries(tmp.path()), c.failWrite ? 1 : 2) << "the temporary file is removed";
    }
}

std::vector<uint8_t> bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Writes path and text pairs as one group, in the order given, and returns whether the whole group
// was replaced.
bool writeGroup(const std::vector<std::pair<std::string, std::string>>& contents,
                bool keepCompanions = true) {
    std::vector<eng::files::FileContents> files;
    for (const auto& [path, text] : contents) files.push_back({path, bytes(text)});
    return eng::files::writeAtomicGroup(files, keepCompanions);
}

TEST(Files, GroupWriteReplacesEveryFileAndKeepsThePreviousAsCompanion) {
    TempFolder tmp;
    const std::string a = tmp / "Setting.dat", b = tmp / "Weapon.dat";
    // Longer and shorter contents in turn: a rewritten companion must lose its old tail.
    const std::vector<std::pair<std::string, std::string>> rounds = {
        {"first", "b1"}, {"a much longer second text", "b2"}, {"x", ""}, {"third", "b4, long"}};
    for (size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(writeGroup({{a, rounds[r].first}, {b, rounds[r].second}}));
        EXPECT_EQ(text(a), rounds[r].first);
        EXPECT_EQ(text(b), rounds[r].second);
        // The first round has no earlier contents to keep, so the folder holds 2 files; from the
        // second round on each file has a .tmp companion with the round before, which makes 4. In
        // the last round the companion of a goes from the long second text to "x", with nothing of
        // the old text after it.
        if (r > 0) {
            EXPECT_EQ(text(a + ".tmp"), rounds[r - 1].first);
            EXPECT_EQ(text(b + ".tmp"), rounds[r - 1].second);
        }
        EXPECT_EQ(entries(tmp.path()), r == 0 ? 2 : 4);
    }
    // Without companions (a folder the game does not own) only the files remain.
    ASSERT_TRUE(writeGroup({{a, "last a"}, {b, "last b"}}, /*keepCompanions=*/false));
    EXPECT_EQ(text(a), "last a");
    EXPECT_EQ(text(b), "last b");
    // The companions left by the earlier rounds are gone too, not just left unrefreshed.
    EXPECT_EQ(entries(tmp.path()), 2);
}

TEST(Files, GroupWriteLeavesACompanionItCannotOwnAlone) {
    struct Case {
        const char* name;
        // Puts something at the companion's name and returns a descriptor to keep open during the
        // write, or -1 when there is none.
        std::function<int(const std::string& companion, const std::string& outside)> setUp;
    };
    const std::vector<Case> cases = {
        {"held by another writer",
         [](const std::string& companion, const std::string&) {
             int fd = ::open(companion.c_str(), O_RDWR | O_CREAT, 0600);
             EXPECT_EQ(::write(fd, "theirs", 6), 6);
             // The lock belongs to this open file, so it conflicts with a lock taken through
             // another open, even in the same process. It lasts until the test closes the
             // descriptor.
             EXPECT_EQ(::flock(fd, LOCK_EX), 0);
             return fd;
         }},
        {"a link to another file",
         [](const std::string& companion, const std::string& outside) {
             std::ofstream(outside) << "theirs";
             EXPECT_EQ(::symlink(outside.c_str(), companion.c_str()), 0);
             return -1;
         }},
        {"a second name of another file",
         [](const std::string& companion, const std::string& outside) {
             std::ofstream(outside) << "theirs";
             EXPECT_EQ(::link(outside.c_str(), companion.c_str()), 0);
             return -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const std::string path = tmp / "Quest.dat", companion = path + ".tmp";
        const std::string outside = tmp / "outside";
        // A first write makes no companion, so the name is still free for setUp to take.
        ASSERT_TRUE(writeGroup({{path, "old"}}));
        int held = c.setUp(companion, outside);
        ASSERT_TRUE(writeGroup({{path, "new"}}));
        EXPECT_EQ(text(path), "new");
        // For both links this reads the outside file, so it would show a write that went through
        // the link.
        EXPECT_EQ(text(companion), "theirs");
        if (held >= 0) ::close(held);
        // Blocked from the usual companion name, the write may use a temporary file with a longer
        // name, with .tmp. inside it; none may remain.
        for (const auto& e : fs::directory_iterator(tmp.path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos)
                << "a temporary file was left behind: " << e.path();
    }
}

TEST(Files, AFailedGroupWriteReplacesNone) {
    struct Case {
        const char* name;
        bool fullDisk;  // otherwise a folder stands where the second file goes
    };
    for (Case c : {Case{"disk full", true}, Case{"a folder in the way", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const std::string a = tmp / "Star.dat", b = tmp / "Power.dat";
        ASSERT_TRUE(writeGroup({{a, "old a"}, {b, "old b"}}));
        ASSERT_TRUE(writeGroup({{a, "a two"}, {b, "b two"}}));  // companions now exist
        if (!c.fullDisk) {
            // The second remove also proves that the companion existed, since remove returns false
            // when there is nothing to delete.
            ASSERT_TRUE(fs::remove(b) && fs::remove(b + ".tmp"));
            fs::create_directories(b + "/inside");
        }
        eng::log::LogCapture capture;
        bool ok;
        {
            std::optional<FileSizeLimit> limit;
            if (c.fullDisk) limit.emplace();
            // "a3" fits in the 8-byte limit and the second text, 25 bytes, does not. The failure
            // thus comes at the second file, and the first must still keep its old contents.
            ok = writeGroup({{a, "a3"}, {b, "a new text, longer than 8"}});
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(capture.containsError("no file of the group was replaced"));
        EXPECT_EQ(text(a), "a two");
        if (c.fullDisk) {
            EXPECT_EQ(text(b), "b two");
        }
        // Only the two targets remain, so a failed group write also gives up the companions that
        // were there before.
        EXPECT_EQ(entries(tmp.path()), 2) << "temporary files are removed";
    }
}

// The contents of round r: its number at both ends and a length that changes with r, so
// that a file mixing two rounds, or keeping another round's tail, is seen.
std::string roundText(int r) {
    std::string n = std::to_string(r);
    // Round 8 gives "8:", then 200 + 1 * 900 = 1100 times the letter i, then ":8". The middle part
    // runs from 200 to 5600 characters.
    return n + ":" + std::string(200 + static_cast<size_t>(r % 7) * 900, 'a' + r % 26) + ":" + n;
}

bool wholeRound(const std::string& t) {
    size_t first = t.find(':'), last = t.rfind(':');
    // Needs two separate colons, so an empty file or one cut off in the middle part is rejected
    // before its number is read.
    if (first == std::string::npos || first == last) return false;
    int r = std::atoi(t.substr(0, first).c_str());
    // Building the text again from the leading number checks the length, the letter and the end
    // number at once.
    return t == roundText(r);
}

TEST(Files, AGroupWriteKilledHalfWayLeavesEveryFileWhole) {
    TempFolder tmp;
    const std::vector<std::string> paths = {tmp / "Setting.dat", tmp / "Skin.dat",
                                            tmp / "Quest.dat"};
    // Several delays stop the child at different points of its writing. The files stay from one
    // delay to the next, so later children replace existing files.
    for (int delayMs : {15, 40, 75, 120}) {
        SCOPED_TRACE(delayMs);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The time limit ends the child by itself if the parent never gets to kill it.
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (int r = 0; std::chrono::steady_clock::now() < until; ++r) {
                std::vector<std::pair<std::string, std::string>> group;
                for (const std::string& p : paths) group.push_back({p, roundText(r)});
                writeGroup(group);
            }
            // Leaves without returning into the test, where the child's copy of the test would go
            // on, and without running exit handlers inherited from the parent.
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing can still be writing when the files are
        // read.
        waitpid(child, nullptr, 0);
        for (const std::string& p : paths) {
            // A kill before the first replacement may leave a file missing, which is allowed. Each
            // file is judged alone: the three may come from different rounds, but none may mix
            // two.
            if (eng::files::exists(p)) {
                EXPECT_TRUE(wholeRound(text(p))) << p;
            }
        }
    }
}

}  // namespace
