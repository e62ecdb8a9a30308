// The adventure's level table: the shipped table reads whole and gets harder level by
// level; a broken entry is refused naming its level and column.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/templates.h"
#include "game/content.h"
#include "game/levels.h"
#include "progression/catalogue.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// Reads the shipped level table for its size and rising difficulty, then breaks one thing in it at
// a time and compares the reader's whole error text. The content is loaded once before the first
// test and freed after the last, and both tests pass its catalogue and templates to the reader,
// which checks the names in a row against them. Each broken case starts from a freshly parsed
// table, so the faults never add up.
class LevelTableTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        content = new GameContent;
        ASSERT_EQ(content->load(contentFolder()), "");
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    std::string read(const std::filesystem::path& file, LevelTable& table) {
        return readLevelTable(file, *content->catalogue, *content->templates, table);
    }
    static eng::Json shipped() {
        std::ifstream in(levelTableFile(contentFolder()));
        return eng::Json::parse(in);
    }
    static GameContent* content;
};
GameContent* LevelTableTest::content = nullptr;

TEST_F(LevelTableTest, TheShippedTableHoldsFiveTiersOfNineGettingHarder) {
    LevelTable table;
    ASSERT_EQ(read(levelTableFile(contentFolder()), table), "");
    ASSERT_EQ(table.levels.size(), 45u);
    // Neighbours are compared, so the order holds over the whole table. Equal values pass, as a
    // level may keep a column unchanged; topUp runs the other way and may only stay or fall.
    for (size_t i = 1; i < table.levels.size(); ++i) {
        const LevelRow &a = table.levels[i - 1], &b = table.levels[i];
        SCOPED_TRACE(b.level);
        EXPECT_GE(b.hp, a.hp);
        EXPECT_GE(b.kills, a.kills);
        EXPECT_GE(b.damage, a.damage);
        EXPECT_GE(b.atOnce, a.atOnce);
        EXPECT_LE(b.topUp, a.topUp);
    }
    // Tiers count from 0 and hold nine levels each, so index 9, which is level 10, is the first of
    // the second tier.
    EXPECT_EQ(table.levels[9].tier, 1);
    // The checks above would pass on a table whose levels are all alike, so the first and last
    // must differ in hp.
    EXPECT_LT(table.levels.front().hp, table.levels.back().hp);
}

TEST_F(LevelTableTest, ABrokenEntryIsNamedByLevelAndColumn) {
    struct Case {
        const char* name;
        std::function<void(eng::Json&)> breakIt;
        const char* error;
    };
    // The edits index from 0 and the messages count levels from 1: breaking index 6 is reported as
    // level 7. Erasing index 44 removes the last of 45, so the remaining rows are still in order
    // and only the count is wrong.
    const Case cases[] = {
        {"unknown weapon", [](eng::Json& j) { j["levels"][6]["weapons"].push_back("99"); },
         "levels.json: level 7: weapons: no weapon \"99\" in the catalogue"},
        {"unknown costume", [](eng::Json& j) { j["levels"][0]["costumes"] = {999}; },
         "levels.json: level 1: costumes: no costume 999 in the catalogue"},
        {"unknown set", [](eng::Json& j) { j["levels"][40]["packages"] = {"nowhere"}; },
         "levels.json: level 41: packages: no costume set \"nowhere\" in the catalogue"},
        {"no weapons", [](eng::Json& j) { j["levels"][3]["weapons"] = eng::Json::array(); },
         "levels.json: level 4: weapons: the enemies need at least one"},
        {"kills out of range", [](eng::Json& j) { j["levels"][12]["kills"] = 0; },
         "levels.json: level 13: kills: expected a whole number from 1 to 50"},
        {"no such arena", [](eng::Json& j) { j["levels"][2]["arena"] = "moon"; },
         "levels.json: level 3: arena: no template \"moon\""},
        {"no such layout", [](eng::Json& j) { j["levels"][2]["layout"] = "maze"; },
         "levels.json: level 3: layout: no layout \"maze\""},
        {"more placed than the layout holds", [](eng::Json& j) { j["levels"][20]["placed"] = 9; },
         "levels.json: level 21: placed: expected a whole number from 0 to 3"},
        {"wrong tier", [](eng::Json& j) { j["levels"][9]["tier"] = "Beginner"; },
         "levels.json: level 10: tier: expected \"Intermediate\" (nine levels a tier)"},
        {"out of order", [](eng::Json& j) { j["levels"][5]["level"] = 7; },
         "levels.json: level 6: level: expected 6 (the levels are listed in order)"},
        {"unknown column", [](eng::Json& j) { j["levels"][8]["bonus"] = 1; },
         "levels.json: level 9: bonus: unknown column"},
        {"a level missing", [](eng::Json& j) { j["levels"].erase(44); },
         "levels.json: levels: expected 45 levels"},
    };
    fixtures::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Json j = shipped();
        c.breakIt(j);
        // The temporary stream closes at the end of this statement, so the file is complete when
        // read opens it.
        std::ofstream(folder / "levels.json") << j.dump(2);
        LevelTable table;
        EXPECT_EQ(read(folder / "levels.json", table), c.error);
    }
}

}  // namespace
