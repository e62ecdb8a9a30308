// The costume balance table laid over the costumes at start, after the save files: the
// rows it reads, the lines it does not, and the costume file written with the result.
#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "startup_fixture.h"

using namespace startup_test;

namespace {

class BalanceTable : public StartUp {
  protected:
    /// The table the next start reads.
    void table(const std::string& text) {
        std::filesystem::create_directories(content.path() + "/resources");
        std::ofstream(content.path() + "/resources/CotsumesDataNew.csv", std::ios::binary) << text;
        eng::TextResource::setContentRoot(content.path());
    }
    fixtures::TempFolder content;
};

TEST_F(BalanceTable, RowsAreLaidOverTheirCostumesAndTheCostumeFileIsWritten) {
    // The first line is the header and the last line is not read, whatever they hold.
    table("1,Header,999,999,999,9,9\n"
          "7,Brawler,120,200,500,1.5,0\n"
          "8,,1,2,3,4,5\n"
          "9,Short,5\n"
          "10,Last,1,2,3,4,5");
    GameStart authored;
    eng::log::LogCapture log;
    GameStart run;
    run.start();
    run.frames(1);

    const Cotsume& c = run.cotsume(7);
    EXPECT_EQ(c.nameCotsume, "Brawler");
    EXPECT_EQ(c.HP, 120);
    EXPECT_EQ(c.maxHPCotsume, 200);
    EXPECT_EQ(c.cost, 500);
    EXPECT_FLOAT_EQ(c.rateLuckySpin, 1.5f);
    EXPECT_EQ(c.levelUnlock, 0);
    for (int id : {1, 8, 9, 10}) {
        SCOPED_TRACE(id);
        const Cotsume& a = authored.cotsume(id);
        const Cotsume& b = run.cotsume(id);
        EXPECT_EQ(b.nameCotsume, a.nameCotsume);
        EXPECT_EQ(b.HP, a.HP);
        EXPECT_EQ(b.maxHPCotsume, a.maxHPCotsume);
        EXPECT_EQ(b.cost, a.cost);
    }
    EXPECT_TRUE(log.containsError("CotsumesDataNew: line 4 has fewer than 7 cells"));
    ASSERT_EQ(run.part<LoadCotsumeEx>().Cotsumes.size(), 1u);

    std::optional<SkinData> saved = SaveSystem::LoadSkin();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, SkinData(run.catalogue->cotsumes()));
}

TEST_F(BalanceTable, AnUpgradeBoughtInAnEarlierRunStaysWithinTheRowsRange) {
    table("id,name,HPbase,HPmax,cost,rate,levelunlock\n"
          "7,Boxer,120,200,550,9,0\n"
          "end,,,,,,\n");
    const struct {
        int saved, expected;
    } cases[] = {
        {100, 120},  // below the base: the base
        {150, 150},  // an upgrade: kept
        {200, 200},
        {250, 200},  // past the maximum: the maximum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        SkinData file;
        file.W = {{7, c.saved, true, true}};
        ASSERT_TRUE(SaveSystem::save(file));
        GameStart run;
        run.start();
        run.frames(1);
        EXPECT_EQ(run.cotsume(7).HP, c.expected);
        std::optional<SkinData> saved = SaveSystem::LoadSkin();
        ASSERT_TRUE(saved);
        for (const skin& s : saved->W)
            if (s.id == 7) {
                EXPECT_EQ(s.HP, c.expected);
                EXPECT_TRUE(s.checkBuy && s.checkUse) << "ownership stays as loaded";
            }
    }
}

}  // namespace
