// A replaced file is only as safe as the sync before its rename: without it a crash can
// leave the new name pointing at contents never written to the disk. This binary puts its
// own fsync and fdatasync in front of the C library's, noting which file each one syncs.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "tests/fixtures/temp_folder.h"

namespace {

struct Synced {
    std::string path;  // what the descriptor named at the moment of the sync
    bool regularFile;
};

std::mutex g_mutex;
std::vector<Synced>* g_synced = nullptr;  // recording while set

void note(int fd) {
    std::lock_guard lock(g_mutex);
    if (!g_synced) return;
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    g_synced->push_back({n > 0 ? std::string(target, static_cast<size_t>(n)) : "?", regular});
}

template <typename Fn>
Fn* next(const char* name) {
    return reinterpret_cast<Fn*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto* real = next<int(int)>("fsync");
    note(fd);
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static auto* real = next<int(int)>("fdatasync");
    note(fd);
    return real(fd);
}

namespace {

using fixtures::TempFolder;

TEST(AtomicWrites, NewContentsAreSyncedUnderTheirTemporaryNameBeforeTheRename) {
    struct Case {
        const char* name;
        size_t files;  // how many of the paths it writes
        std::function<bool(const std::vector<std::string>& paths)> write;
    } cases[] = {
        {"single file", 1,
         [](const std::vector<std::string>& paths) {
             return eng::files::writeAtomic(paths[0], std::string_view("new contents"));
         }},
        {"group", 2,
         [](const std::vector<std::string>& paths) {
             std::vector<eng::files::FileContents> group;
             for (const std::string& p : paths) group.push_back({p, {'n', 'e', 'w'}});
             return eng::files::writeAtomicGroup(group);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const std::vector<std::string> paths{tmp / "Star.dat", tmp / "Weapon.dat"};
        // Twice: the first write creates each file, the second replaces it.
        for (int round = 0; round < 2; ++round) {
            std::vector<Synced> synced;
            {
                std::lock_guard lock(g_mutex);
                g_synced = &synced;
            }
            const bool ok = c.write(paths);
            {
                std::lock_guard lock(g_mutex);
                g_synced = nullptr;
            }
            ASSERT_TRUE(ok);
            for (size_t i = 0; i < c.files; ++i) {
                const std::string& target = paths[i];
                bool before = false;
                for (const Synced& s : synced)
                    before |= s.regularFile && s.path.starts_with(target + ".tmp");
                EXPECT_TRUE(before) << "round " << round << ": " << target
                                    << " was not synced before its rename";
                EXPECT_TRUE(eng::files::exists(target));
            }
            bool folder = false;
            for (const Synced& s : synced) folder |= !s.regularFile && s.path == tmp.path();
            EXPECT_TRUE(folder) << "round " << round << ": the rename was not made durable";
        }
    }
}

}  // namespace
