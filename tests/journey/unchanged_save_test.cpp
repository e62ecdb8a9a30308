// A save whose bytes are those of the run's last write to a file nobody has touched since
// writes nothing (the referee saves the quests in every frame of a decided battle); whatever
// happened to the file in between, after a save the file holds what was saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "progression/save_system.h"
#include "tests/fixtures/temp_folder.h"

namespace {

QuestData quests(int32_t kills) {
    QuestData d;
    d.Q.push_back({"01", kills, 0, false, false});
    d.Q.push_back({"07", 5, 0, true, false});
    return d;
}

struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

struct Between {
    const char* name;
    std::function<void(const std::string& file)> act;  // done to the file between the saves
    bool rewritten;                                     // the second save writes the file
};

TEST(UnchangedSave, IsWrittenOnlyWhenTheFileIsNotAlreadyWhatIsSaved) {
    const std::vector<Between> cases = {
        {"nothing", [](const std::string&) {}, false},
        {"the file removed", [](const std::string& f) { ::unlink(f.c_str()); }, true},
        {"the file moved aside", [](const std::string& f) { eng::files::moveAside(f); }, true},
        {"another run's save put in its place",
         [](const std::string& f) {
             fixtures::TempFolder other;
             ASSERT_TRUE(writeSaveFile(other / "Quest.dat", quests(9)));
             ASSERT_TRUE(eng::files::writeAtomic(f, *eng::files::readAll(other / "Quest.dat", 1 << 20)));
         },
         true},
        {"all six saved together with other quests",
         [](const std::string& f) {
             ASSERT_TRUE(SaveSystem::SaveAll({}, {}, {}, {}, quests(9), {}));
             (void)f;
         },
         true},
    };
    for (const Between& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempFolder data;
        ASSERT_TRUE(eng::setDataFolder(data.path()));
        const std::string file = SaveSystem::path<QuestData>();
        ASSERT_TRUE(SaveSystem::SaveQuest(quests(3)));
        c.act(file);
        const bool there = eng::files::exists(file);
        struct stat before {};
        if (there) before = statOf(file);
        ASSERT_TRUE(SaveSystem::SaveQuest(quests(3)));
        const struct stat after = statOf(file);
        EXPECT_EQ(!there || before.st_ino != after.st_ino, c.rewritten);
        EXPECT_EQ(SaveSystem::LoadQuest(), quests(3));
        // A different record is always written.
        ASSERT_TRUE(SaveSystem::SaveQuest(quests(4)));
        EXPECT_NE(statOf(file).st_ino, after.st_ino);
        EXPECT_EQ(SaveSystem::LoadQuest(), quests(4));
        eng::resetDataFolder();
    }
}

// The same save after the player's data folder went while the game ran makes the folder
// again and writes the file: the check that finds a save already on the disk looks at the
// file alone.
TEST(UnchangedSave, MakesTheDataFolderAgainWhenItWent) {
    fixtures::TempFolder home;
    const char* old = getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    eng::resetDataFolder();
    const std::string file = SaveSystem::path<QuestData>();
    EXPECT_TRUE(SaveSystem::SaveQuest(quests(3)));
    std::filesystem::remove_all(home / "Ragbrawl");
    EXPECT_TRUE(SaveSystem::SaveQuest(quests(3)));
    EXPECT_EQ(SaveSystem::LoadQuest(), quests(3));
    EXPECT_EQ(SaveSystem::path<QuestData>(), file);
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
