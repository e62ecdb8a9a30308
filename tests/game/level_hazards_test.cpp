// The levels' hazards: the shipped table places them the way the adventure is meant to
// grow, a broken hazards entry is refused naming level and column, and the placement puts
// each listed hazard where the table says, in a live battle as in a template.
#include "game/level_hazards.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/scene/templates.h"
#include "game/content.h"
#include "game/levels.h"
#include "modes/hazards/chain_ax.h"
#include "modes/hazards/nails.h"
#include "modes/hazards/saw.h"
#include "modes/hazards/trap_fire.h"
#include "modes/hazards/trap_gun.h"
#include "progression/catalogue.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// Runs the shipped level table and edited copies of it through the table reader, and places a
// fixed list of hazards into scenes. The content is loaded once for the suite and shared by its
// tests, since the reader looks names up in its catalogue and templates. The first test reads the
// shipped file as it is, the second writes one broken copy per case to a temporary folder and
// compares the whole error text, and the third skips the table and calls placeHazards directly.
class LevelHazards : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        content = std::make_unique<GameContent>();
        ASSERT_EQ(content->load(contentFolder()), "");
    }
    static void TearDownTestSuite() { content.reset(); }
    static std::string read(const std::filesystem::path& file, LevelTable& table) {
        return readLevelTable(file, *content->catalogue, *content->templates, table);
    }
    static eng::Json shipped() {
        std::ifstream in(levelTableFile(contentFolder()));
        return eng::Json::parse(in);
    }
    inline static std::unique_ptr<GameContent> content;
};

TEST_F(LevelHazards, TheShippedLevelsUseEveryKindAndMoreOfThemLater) {
    LevelTable table;
    ASSERT_EQ(read(levelTableFile(contentFolder()), table), "");
    int withHazards = 0;
    std::vector<size_t> perTier(LevelTable::kTiers);
    std::set<std::string> kinds;
    for (const LevelRow& row : table.levels) {
        withHazards += !row.hazards.empty();
        perTier[static_cast<size_t>(row.tier)] += row.hazards.size();
        for (const LevelHazard& h : row.hazards) {
            const eng::Object* t = content->templates->find(h.name);
            ASSERT_TRUE(t) << h.name;
            for (const auto& [kind, found] :
                 {std::pair{"TrapFire", !t->getComponentsInChildren<TrapFire>(true).empty()},
                  {"TrapGun", !t->getComponentsInChildren<TrapGun>(true).empty()},
                  {"Saw", !t->getComponentsInChildren<Saw>(true).empty()},
                  {"Saw2", !t->getComponentsInChildren<Saw2>(true).empty()},
                  {"Nails", !t->getComponentsInChildren<Nails>(true).empty()},
                  {"ChainAx", !t->getComponentsInChildren<ChainAx>(true).empty()}})
                if (found) kinds.insert(kind);
            // Nails are also told apart by typeNail, read from the first one in the template only:
            // a template whose first Nails has typeNail 3 adds both "Nails" and "Nails 3".
            if (const auto nails = t->getComponentsInChildren<Nails>(true); !nails.empty())
                kinds.insert("Nails " + std::to_string(nails.front()->typeNail));
        }
    }
    // Multiplying avoids a rounded division: 15 levels with hazards give 45 and pass, 14 give 42
    // and fail. The 45 is the number of levels in the table, so it must change with it.
    EXPECT_GE(withHazards * 3, 45) << "at least a third of the levels hold a hazard";
    // The sets must be equal, so a kind that no level uses any more fails here, and so does a nail
    // type not listed.
    EXPECT_EQ(kinds, (std::set<std::string>{"ChainAx", "Nails", "Nails 1", "Nails 2", "Nails 3",
                                            "Nails 4", "Saw", "Saw2", "TrapFire", "TrapGun"}));
    for (size_t tier = 1; tier < perTier.size(); ++tier)
        EXPECT_GT(perTier[tier], perTier[tier - 1]) << "tier " << tier + 1;
    EXPECT_TRUE(table.levels.front().hazards.empty()) << "the first level teaches the fight alone";
}

TEST_F(LevelHazards, ABrokenHazardsEntryIsNamedByLevelAndColumn) {
    using eng::Json;
    struct Case {
        const char* name;
        int level;
        Json hazards;
        const char* error;
    };
    // Entries in the messages count from 1. The arena's limits themselves are allowed: the fire
    // jet at y -4 passes, and the error names entry 2, whose x of 14 is beyond 11.5. A hazard's
    // parts count as well as its own place: the saw at x 9 is inside, but its Point2 lies 4 to the
    // right, at 13. The gun at x -11 is inside too, but flipped its muzzle points left and passes
    // -11.5.
    const Case cases[] = {
        {"no column", 3, Json(), "levels.json: level 3: hazards: expected a list"},
        {"unknown template", 5, Json::parse(R"([{"template": "hazards/lava", "at": [0, -4]}])"),
         "levels.json: level 5: hazards: 1: no hazard template \"hazards/lava\""},
        {"a template holding no hazard", 5,
         Json::parse(R"([{"template": "fighters/enemy", "at": [0, 0]}])"),
         "levels.json: level 5: hazards: 1: no hazard template \"fighters/enemy\""},
        {"a place outside the arena", 12,
         Json::parse(R"([{"template": "hazards/fire_jet", "at": [0, -4]},
                         {"template": "hazards/fire_jet", "at": [14, -4]}])"),
         "levels.json: level 12: hazards: 2: \"hazards/fire_jet\" at [14, -4] reaches outside "
         "the arena (x -11.5 to 11.5, y -4 to 7)"},
        {"a part outside the arena", 20,
         Json::parse(R"([{"template": "hazards/saw", "at": [9, -3.4]}])"),
         "levels.json: level 20: hazards: 1: \"hazards/saw\" at [9, -3.4] (its Point2) reaches "
         "outside the arena (x -11.5 to 11.5, y -4 to 7)"},
        {"flipped out of the arena", 30,
         Json::parse(R"([{"template": "hazards/gun", "at": [-11, 0], "flip": true}])"),
         "levels.json: level 30: hazards: 1: \"hazards/gun\" at [-11, 0] (its FirePoint) "
         "reaches outside the arena (x -11.5 to 11.5, y -4 to 7)"},
        {"below the floor", 8, Json::parse(R"([{"template": "hazards/nails_floor", "at": [0, -5]}])"),
         "levels.json: level 8: hazards: 1: \"hazards/nails_floor\" at [0, -5] reaches outside "
         "the arena (x -11.5 to 11.5, y -4 to 7)"},
        {"no place", 9, Json::parse(R"([{"template": "hazards/gun", "at": [1]}])"),
         "levels.json: level 9: hazards: 1: at: expected a point [x, y]"},
        {"flip not a truth", 9,
         Json::parse(R"([{"template": "hazards/gun", "at": [1, 0], "flip": "yes"}])"),
         "levels.json: level 9: hazards: 1: flip: expected true or false"},
        {"unknown key", 9,
         Json::parse(R"([{"template": "hazards/gun", "at": [1, 0], "speed": 2}])"),
         "levels.json: level 9: hazards: 1: speed: unknown key"},
        {"not an entry", 9, Json::parse(R"(["hazards/gun"])"),
         "levels.json: level 9: hazards: 1: expected {\"template\", \"at\"}"},
    };
    fixtures::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = shipped();
        Json& row = j["levels"][c.level - 1];
        // A default Json is null and stands for a missing column: the key is erased, as writing
        // null would leave the column present.
        if (c.hazards.is_null()) row.erase("hazards");
        else row["hazards"] = c.hazards;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before read opens it.
        std::ofstream(folder / "levels.json") << j.dump(2);
        LevelTable table;
        EXPECT_EQ(read(folder / "levels.json", table), c.error);
    }
}

TEST_F(LevelHazards, PlacingPutsEachListedHazardAtItsPlace) {
    const std::vector<LevelHazard> list = {{"hazards/gun", {11, -3}, true},
                                           {"hazards/saw", {0, -3.4f}, false},
                                           {"hazards/nails_ceiling", {-5, 7}, false}};
    // Checks one placed root against the list, in list order and relative to the root, so it
    // serves roots at different positions. A failed ASSERT leaves only this lambda; the test goes
    // on.
    auto check = [&](const eng::Object& root) {
        const eng::Object* group = root.find("Hazards");
        ASSERT_TRUE(group);
        ASSERT_EQ(group->children().size(), 3u);
        const eng::Vec3 origin = root.transform().position();
        const char* names[] = {"Gun", "SawTrack", "NailsCeiling"};
        for (size_t i = 0; i < list.size(); ++i) {
            const eng::Object& h = *group->children()[i];
            EXPECT_EQ(h.name(), names[i]);
            EXPECT_NEAR(h.transform().position().x - origin.x, list[i].at.x, 1e-4) << names[i];
            EXPECT_NEAR(h.transform().position().y - origin.y, list[i].at.y, 1e-4) << names[i];
        }
        // The flipped gun fires to the left: its muzzle is left of it.
        const eng::Object& gun = *group->children()[0];
        EXPECT_LT(gun.find("FirePoint")->transform().position().x, gun.transform().position().x);
        EXPECT_NEAR(group->children()[1]->find("Point2")->transform().position().x - origin.x, 4, 1e-4);
    };
    {
        SCOPED_TRACE("a live battle away from the origin");
        eng::Scene scene;
        eng::Object& root = scene.createObject("Battle");
        // A root off the origin tells places relative to the root from world places: the gun
        // listed at x 11 must stand at world x 13, and one put at world 11 would come out as 9 and
        // fail.
        root.transform().setPosition({2, 1, 0});
        ASSERT_EQ(placeHazards(scene, *content->templates, list, root), "");
        check(root);
    }
    {
        SCOPED_TRACE("a level template, then its copy in a live scene");
        eng::Scene store(eng::Scene::Kind::TemplateStore);
        eng::Object& level = store.createObject("Level");
        ASSERT_EQ(placeHazards(store, *content->templates, list, level), "");
        check(level);
        eng::Scene scene;
        // The copy is made at (-3, 0.5), so the gun moves to world x 8 and the saw to y -2.9,
        // while their places relative to the root stay as listed.
        check(scene.instantiate(level, {-3, 0.5f, 0}, {0, 0, 0}));
    }
    {
        SCOPED_TRACE("no hazards, no group");
        eng::Scene scene;
        eng::Object& root = scene.createObject("Battle");
        EXPECT_EQ(placeHazards(scene, *content->templates, {}, root), "");
        EXPECT_FALSE(root.find("Hazards"));
        // Called directly, placeHazards returns the bare error; the level and entry number seen in
        // the table's messages are not part of it.
        EXPECT_EQ(placeHazards(scene, *content->templates, {{"hazards/none", {0, 0}}}, root),
                  "no hazard template \"hazards/none\"");
    }
}

}  // namespace
