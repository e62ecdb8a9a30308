// Exporting the current progress to a folder and importing a folder of save files.

#include <sstream>

#include "engine/platform/log.h"
#include "progression/catalogue.h"
#include "progression/save_transfer.h"
#include "save_fixture.h"

using namespace saves_test;

namespace {

class SaveTransfer : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
        ASSERT_TRUE(catalogue) << error;
        ASSERT_TRUE(eng::setDataFolder(data.path()));
    }
    void TearDown() override { eng::resetDataFolder(); }

    template <class R>
    std::optional<R> readIn(const TempFolder& folder) {
        std::string why;
        return readSaveFile<R>(folder.path() + SaveFormat<R>::file, why);
    }
    std::vector<std::string> filesIn(const TempFolder& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder data, backup;
    std::unique_ptr<Catalogue> catalogue;
    std::ostringstream out;
};

TEST_F(SaveTransfer, AFirstRunExportsTheAuthoredValuesAndLeavesTheDataFolderAlone) {
    ASSERT_EQ(exportSaves(backup.path(), *catalogue, out), 0) << out.str();
    EXPECT_EQ(filesIn(backup), (std::vector<std::string>{"Power.dat", "Quest.dat", "Setting.dat",
                                                         "Skin.dat", "Star.dat", "Weapon.dat"}));
    EXPECT_TRUE(filesIn(data).empty());
    EXPECT_EQ(readIn<WeaponData>(backup), WeaponData(catalogue->weapons()));
    EXPECT_EQ(readIn<SkinData>(backup), SkinData(catalogue->cotsumes()));
    EXPECT_EQ(readIn<QuestData>(backup), QuestData(catalogue->quests()));
    EXPECT_EQ(readIn<PowerData>(backup), PowerData(catalogue->powers()));
    EXPECT_EQ(readIn<StarData>(backup)->Star, std::vector<int32_t>(kAdventureLevelCount, 0));
    SettingControllerUI defaults;
    EXPECT_EQ(readIn<SettingData>(backup), SettingData(defaults));
}

TEST_F(SaveTransfer, ExportCarriesSavedProgressAndNamesAFileThatDoesNotLoad) {
    Weapon* first = catalogue->weapons()[0];
    const Weapon authored = *first;
    WeaponData saved;
    saved.W = {{first->id, !first->checkBuy, true, first->damage + 3, first->skillDamage}};
    StarData stars;
    stars.Star = {3, 2};
    ASSERT_TRUE(SaveSystem::save(saved) && SaveSystem::save(stars));
    ASSERT_TRUE(eng::files::writeAtomic(data / "Skin.dat", std::string_view("not a save")));

    {
        eng::log::LogCapture quiet;
        ASSERT_EQ(exportSaves(backup.path(), *catalogue, out), 0);
    }
    EXPECT_NE(out.str().find("Skin.dat"), std::string::npos) << out.str();
    EXPECT_EQ(first->checkBuy, authored.checkBuy) << "the live records were changed";
    EXPECT_EQ(first->damage, authored.damage) << "the live records were changed";
    std::optional<WeaponData> w = readIn<WeaponData>(backup);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->W.size(), catalogue->weapons().size());
    EXPECT_EQ(w->W[0], saved.W[0]);
    EXPECT_EQ(readIn<SkinData>(backup), SkinData(catalogue->cotsumes()));
    std::vector<int32_t> expectedStars(kAdventureLevelCount, 0);
    expectedStars[0] = 3;
    expectedStars[1] = 2;
    EXPECT_EQ(readIn<StarData>(backup)->Star, expectedStars);
    const std::string damaged = "not a save";
    EXPECT_EQ(bytesOf(data / "Skin.dat"), std::vector<uint8_t>(damaged.begin(), damaged.end()))
        << "export changed a file of the player's";
}

TEST_F(SaveTransfer, ImportInstallsTheValidFilesAndNamesTheOthers) {
    PowerData mine;
    mine.P = {{"03", 1}};
    QuestData myQuests;
    myQuests.Q = {{"q", 1, 0, false, false}};
    ASSERT_TRUE(SaveSystem::save(mine) && SaveSystem::save(myQuests));
    const std::vector<uint8_t> questsBefore = bytesOf(data / "Quest.dat");

    PowerData theirs;
    theirs.P = {{"03", 40}, {"04", 2}};
    SettingData setting;
    setting.leftC = true;
    ASSERT_TRUE(writeSaveFile(backup / "Power.dat", theirs));
    ASSERT_TRUE(writeSaveFile(backup / "Setting.dat", setting));
    ASSERT_TRUE(eng::files::writeAtomic(backup / "Quest.dat", std::string_view("\x00\x01", 2)));
    ASSERT_TRUE(writeSaveFile(backup / "Star.dat", theirs));  // another root class

    {
        eng::log::LogCapture quiet;
        EXPECT_EQ(importSaves(backup.path(), out), 1);
    }
    EXPECT_NE(out.str().find("Quest.dat does not load"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Star.dat does not load"), std::string::npos) << out.str();
    EXPECT_EQ(SaveSystem::LoadPower(), theirs);
    EXPECT_EQ(SaveSystem::LoadSetting(), setting);
    EXPECT_EQ(bytesOf(data / "Quest.dat"), questsBefore);
    EXPECT_FALSE(eng::files::exists(data / "Star.dat"));
    EXPECT_EQ(filesIn(data), (std::vector<std::string>{"Power.dat", "Quest.dat", "Setting.dat"}));
}

TEST_F(SaveTransfer, ExportThenImportMovesProgressToAnotherDataFolder) {
    SkinData skins(catalogue->cotsumes());
    skins.W[3].checkBuy = skins.W[3].checkUse = true;
    ASSERT_TRUE(SaveSystem::save(skins));
    ASSERT_EQ(exportSaves(backup.path(), *catalogue, out), 0);

    TempFolder other;
    ASSERT_TRUE(eng::setDataFolder(other.path()));
    ASSERT_EQ(importSaves(backup.path(), out), 0) << out.str();
    EXPECT_EQ(SaveSystem::LoadSkin(), skins);
    EXPECT_EQ(filesIn(other).size(), 6u);
}

TEST_F(SaveTransfer, AnImportThatCannotFinishInstallsNothing) {
    SettingData old;
    ASSERT_TRUE(SaveSystem::save(old));
    const std::vector<uint8_t> before = bytesOf(data / "Setting.dat");
    SettingData small;
    small.sounds = true;
    ASSERT_TRUE(writeSaveFile(backup / "Setting.dat", small));
    ASSERT_EQ(exportSaves(backup.path(), *catalogue, out), 0);  // adds the other five, large ones
    ASSERT_TRUE(writeSaveFile(backup / "Setting.dat", small));

    int code;
    {
        // The disk fills up part way: the small settings file fits, the weapon file does not.
        FileSizeLimit disk(1024);
        ASSERT_TRUE(disk.ok());
        eng::log::LogCapture quiet;
        code = importSaves(backup.path(), out);
    }

    EXPECT_EQ(code, 1);
    EXPECT_NE(out.str().find("nothing was installed"), std::string::npos) << out.str();
    EXPECT_EQ(bytesOf(data / "Setting.dat"), before);
    EXPECT_EQ(filesIn(data), (std::vector<std::string>{"Setting.dat"}));
}

TEST_F(SaveTransfer, ImportingAFolderWithoutSaveFilesFails) {
    EXPECT_EQ(importSaves(backup.path(), out), 1);
    EXPECT_NE(out.str().find("no save files"), std::string::npos);
    EXPECT_EQ(importSaves(backup / "missing", out), 1);
}

}  // namespace
