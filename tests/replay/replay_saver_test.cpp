// The pause menu's "save replay": each press keeps the run so far in a file of its own in
// the data folder's replays folder, never over an earlier one, and the button says whether
// it worked.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/app/replay.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/text.h"
#include "modes/menus/replay_saver.h"

namespace fs = std::filesystem;

namespace {

/// Stands for the running App: writes a short text, or fails as a full disk would.
struct FakeKeeper : eng::ReplayKeeper {
    bool fail = false;
    int saves = 0;
    bool save(const std::string& file, std::string& error) override {
        if (fail) {
            error = file + ": cannot be written";
            return false;
        }
        std::ofstream(file) << "replay " << ++saves;
        return true;
    }
};

struct SaverTest : ::testing::Test {
    fs::path dir;
    eng::Scene scene;
    eng::Text* label = nullptr;
    ReplaySaver* saver = nullptr;

    SaverTest() {
        std::string d = (fs::temp_directory_path() / "ragbrawl-saver-test-XXXXXX").string();
        dir = mkdtemp(d.data());
        eng::setDataFolder(dir.string());
        eng::Object& button = scene.createObject("SaveReplay");
        label = &scene.createObject("Label", &button).addComponent<eng::Text>();
        saver = &button.addComponent<ReplaySaver>();
        saver->label = label;
    }
    ~SaverTest() override {
        eng::resetDataFolder();
        fs::remove_all(dir);
    }
    std::string replays() const { return (dir / "replays").string(); }
};

TEST_F(SaverTest, EachPressKeepsItsOwnFileAndSaysSo) {
    auto& keeper = scene.addSystem<FakeKeeper>();
    saver->onEnable();
    EXPECT_EQ(label->text, "SAVE REPLAY");
    saver->SaveReplay();
    saver->SaveReplay();
    EXPECT_EQ(label->text, "REPLAY SAVED");
    EXPECT_EQ(keeper.saves, 2);
    EXPECT_TRUE(fs::exists(replays() + "/replay-1.replay"));
    EXPECT_TRUE(fs::exists(replays() + "/replay-2.replay"));
    // A file the player took away leaves its number free; later ones are never written over.
    fs::remove(replays() + "/replay-1.replay");
    EXPECT_EQ(ReplaySaver::nextFile(replays()), replays() + "/replay-1.replay");
    saver->SaveReplay();
    std::ifstream second(replays() + "/replay-2.replay");
    std::string text;
    std::getline(second, text);
    EXPECT_EQ(text, "replay 2");
    // The menu shown again offers to save again.
    saver->onEnable();
    EXPECT_EQ(label->text, "SAVE REPLAY");
}

TEST_F(SaverTest, AFailedSaveSaysSoAndLeavesNothing) {
    struct Case {
        const char* what;
        bool keeper, fail;
    };
    for (const Case c : {Case{"no run keeps a replay", false, false},
                         Case{"the file cannot be written", true, true}}) {
        eng::Scene s;
        eng::Object& button = s.createObject("SaveReplay");
        auto& text = s.createObject("Label", &button).addComponent<eng::Text>();
        auto& saver = button.addComponent<ReplaySaver>();
        saver.label = &text;
        if (c.keeper) s.addSystem<FakeKeeper>().fail = c.fail;
        saver.SaveReplay();
        EXPECT_EQ(text.text, "REPLAY NOT SAVED") << c.what;
        EXPECT_FALSE(fs::exists(replays() + "/replay-1.replay")) << c.what;
    }
}

}  // namespace
