// The program killed at random moments of play and saving: whatever moment the kill comes
// at, every save file left behind loads, and each holds the last save that was completed
// before it (nothing older, nothing torn, nothing moved aside).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "progression/save_codec.h"
#include "progression/save_system.h"
#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Kills in all, shared out over the ways of playing.
constexpr int kKillsInAll = 100;
// The longest a run lives before its kill (start-up is in it, so early kills hit loading
// and first saves).
constexpr int kLongestMs = 4000;
constexpr uint64_t kSeed = 20261225;

const char* const kSaveFiles[] = {"Setting.dat", "Star.dat",  "Weapon.dat", "Skin.dat",
                                  "Quest.dat",   "Power.dat", "prefs.json"};

bool isSaveFile(const std::string& name) {
    return std::find(std::begin(kSaveFiles), std::end(kSaveFiles), name) != std::end(kSaveFiles);
}

template <class R>
std::string loads(const std::string& path) {
    eng::Loaded<R> r = readSaveFile<R>(path);
    if (!r) return r.fault().text();
    eng::Loaded<> values = checkSaveValues(*r);
    return values ? "" : values.fault().text();
}

/// "" when the file loads as the game reads it, otherwise what is wrong.
std::string whyNotLoading(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    if (name == "Setting.dat") return loads<SettingData>(path);
    if (name == "Star.dat") return loads<StarData>(path);
    if (name == "Weapon.dat") return loads<WeaponData>(path);
    if (name == "Skin.dat") return loads<SkinData>(path);
    if (name == "Quest.dat") return loads<QuestData>(path);
    if (name == "Power.dat") return loads<PowerData>(path);
    std::optional<Bytes> bytes = eng::files::readAll(path);
    if (!bytes) return "cannot be read";
    const nlohmann::json doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    return doc.is_object() ? "" : "not a JSON object";
}

/// The save files in `folder` with their bytes.
std::map<std::string, Bytes> snapshot(const std::string& folder) {
    std::map<std::string, Bytes> files;
    for (const char* name : kSaveFiles)
        if (std::optional<Bytes> b = eng::files::readAll(folder + "/" + name)) files[name] = *b;
    return files;
}

/// Watches a folder for save files completed in it (renamed into place, or closed after
/// writing) and keeps the bytes each held when it was seen completed.
class CompletedSaves {
  public:
    explicit CompletedSaves(const std::string& folder) : folder_(folder) {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~CompletedSaves() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return fd_ >= 0; }

    /// Reads the events that came, for at most `ms` milliseconds.
    void take(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return;
        alignas(inotify_event) char buf[16384];
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;)
            for (char* at = buf; at < buf + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                if (e->len && isSaveFile(e->name))
                    if (std::optional<Bytes> b = eng::files::readAll(folder_ + "/" + e->name))
                        last[e->name] = *b;
                at += sizeof(inotify_event) + e->len;
            }
    }

    std::map<std::string, Bytes> last;

  private:
    std::string folder_;
    int fd_ = -1;
};

/// Starts `ragbrawl ARGS...` with its output into `log`.
pid_t spawn(const std::vector<std::string>& args, const std::string& log) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, 1), dup2(out, 2);
    const std::string program = std::string(RAGBRAWL_BINARY_DIR) + "/ragbrawl";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

struct Play {
    std::string name;
    std::vector<std::string> options;
};
void PrintTo(const Play& p, std::ostream* os) {
    *os << p.name;
}

/// The ways of playing that save: the game from its start, and each screen on its own.
std::vector<Play> plays() {
    std::vector<Play> all = {{"Game", {}}};
    std::vector<std::string> screens;
    for (const auto& e : fs::directory_iterator(std::string(RAGBRAWL_CONTENT_DIR) + "/templates/screens"))
        if (e.path().extension() == ".json") screens.push_back(e.path().stem().string());
    std::sort(screens.begin(), screens.end());
    for (const std::string& s : screens) all.push_back({"Screen_" + s, {"--screen", s}});
    return all;
}

class KilledWhilePlaying : public ::testing::TestWithParam<Play> {};

TEST_P(KilledWhilePlaying, LeavesEverySaveFileWholeAndNoneOlderThanItsLastSave) {
    const Play& play = GetParam();
    fixtures::TempFolder data, logs;
    std::mt19937_64 random(kSeed + std::hash<std::string>{}(play.name));
    const int kills = static_cast<int>((kKillsInAll + plays().size() - 1) / plays().size());
    int killed = 0;
    for (int run = 0; run < kills; ++run) {
        const std::map<std::string, Bytes> before = snapshot(data.path());
        CompletedSaves saves(data.path());
        ASSERT_TRUE(saves.ok());
        // Game time far beyond any kill: a light screen plays headless much faster than
        // real time, and a run must still be going when its kill comes.
        std::vector<std::string> args = {"--headless", "--data-dir", data.path(), "--monkey", "86400",
                                          "--seed", std::to_string(random() % 100000)};
        args.insert(args.end(), play.options.begin(), play.options.end());
        const int delayMs = static_cast<int>(random() % kLongestMs);
        SCOPED_TRACE("run " + std::to_string(run) + " (seed " + args[6] + "), killed after " +
                     std::to_string(delayMs) + " ms; output in " + logs / "last.txt");
        const pid_t child = spawn(args, logs / "last.txt");
        ASSERT_GT(child, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
        int status = 0;
        pid_t done = 0;
        while (done == 0 && std::chrono::steady_clock::now() < until) {
            saves.take(5);
            done = waitpid(child, &status, WNOHANG);
        }
        if (done == 0) {
            kill(child, SIGKILL);
            ASSERT_EQ(waitpid(child, &status, 0), child);
            killed += WIFSIGNALED(status) ? 1 : 0;
        } else {
            ADD_FAILURE() << "the run ended by itself before its kill, status " << status;
        }
        saves.take(0);

        for (const auto& e : fs::directory_iterator(data.path()))
            EXPECT_NE(e.path().extension(), ".corrupt") << e.path() << " was moved aside";
        const std::map<std::string, Bytes> after = snapshot(data.path());
        for (const char* name : kSaveFiles) {
            SCOPED_TRACE(name);
            const bool there = after.count(name) > 0;
            if (there) {
                EXPECT_EQ(whyNotLoading(data.path(), name), "");
            }
            // The file holds its last completed save, or what it held before this run.
            const auto seen = saves.last.find(name);
            const auto old = before.find(name);
            if (seen != saves.last.end()) {
                ASSERT_TRUE(there) << "its last save is gone";
                EXPECT_TRUE(after.at(name) == seen->second) << "it does not hold its last save";
            } else if (old != before.end()) {
                ASSERT_TRUE(there) << "a file saved before this run is gone";
                EXPECT_TRUE(after.at(name) == old->second) << "it changed without a save";
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_EQ(killed, kills);
    // And the next start reads it all as the saves left it.
    const fixtures::Outcome check = fixtures::ragbrawl("--data-dir " + data.path() +
                                                       " --export-saves " + logs / "backup");
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_EQ(check.out.find("does not load"), std::string::npos) << check.out;
}

INSTANTIATE_TEST_SUITE_P(Plays, KilledWhilePlaying, ::testing::ValuesIn(plays()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
