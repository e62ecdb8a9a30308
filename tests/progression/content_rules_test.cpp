// Each content rule rejects a catalogue that breaks it, with a message naming the file
// and the record.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/progression/catalogue_fixture.h"

using nlohmann::json;

namespace {

// One way to break the catalogue: `change` edits the parsed JSON of `file`, and `message` is the
// whole error text expected afterwards. `name` becomes part of the test's name.
struct RuleCase {
    const char* name;
    const char* file;
    std::function<void(json&)> change;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase. Without it a failure would show the raw bytes of the struct instead of the name.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// Empty because a case needs no shared set-up: the test body makes its own copy of the catalogue.
class ContentRule : public testing::TestWithParam<RuleCase> {};

TEST_P(ContentRule, RejectsTheCatalogueNamingFileAndRecord) {
    CatalogueCopy copy;
    // The untouched copy must load first. Otherwise an error already in the shipped files could be
    // taken for the result of the edit.
    ASSERT_EQ(copy.loadError(), "");
    copy.edit(GetParam().file, GetParam().change);
    // The whole text is compared, so a different rule firing first fails the case as well.
    EXPECT_EQ(copy.loadError(), GetParam().message);
}

// The cases rely on shipped records and values: "maxdamage 5 is below damage 14" holds while
// weapon "10" has damage 14, so a change to the catalogue may need a change here. An edit must
// break its own rule without tripping another one that is reported instead, which is why some
// cases set two fields. Weapon, power and quest ids are text and costume ids are numbers; byId
// compares JSON values, so "7" would not find costume 7. A plain index such as j[5] counts records
// from 0.
const RuleCase kRules[] = {
    {"DuplicateWeaponId", "weapons.json", [](json& j) { j[5]["id"] = "01"; },
     "weapons.json: weapon \"01\": duplicate id"},
    {"DuplicateCostumeId", "costumes.json", [](json& j) { j[9]["id"] = 3; },
     "costumes.json: costume 3: duplicate id"},
    {"DuplicatePowerId", "powers.json", [](json& j) { j[1]["id"] = j[0]["id"]; },
     "powers.json: power \"01\": duplicate id"},
    {"DuplicateQuestId", "quests.json", [](json& j) { j[2]["id"] = "01"; },
     "quests.json: quest \"01\": duplicate id"},
    {"MissingDefaultWeapon", "weapons.json", [](json& j) { byId(j, "01")["id"] = "99"; },
     "weapons.json: weapon \"01\" is missing"},
    {"MissingStoreWeapon", "weapons.json", [](json& j) { byId(j, "44")["id"] = "98"; },
     "weapons.json: weapon \"44\" is missing"},
    {"MissingGiftWeapon", "weapons.json",
     [](json& j) {
         // The reference is kept because byId(j, "23") would throw once the id has changed.
         json& w = byId(j, "23");
         w["id"] = "97";
         // A gift weapon has levelUnlock above 50, but under the id "97" this record is no longer
         // a gift. Left as it was, it would break the rule that keeps such levels for gifts and
         // video weapons.
         w["levelUnlock"] = 0;
     },
     "weapons.json: weapon \"23\" is missing"},
    {"MissingPower03", "powers.json", [](json& j) { byId(j, "03")["id"] = "09"; },
     "powers.json: power \"03\" is missing"},
    {"MissingCostume25", "costumes.json", [](json& j) { byId(j, 25)["id"] = 125; },
     "costumes.json: costume 25 is missing"},
    {"MissingPreviewCostume36", "costumes.json", [](json& j) { byId(j, 36)["id"] = 136; },
     "costumes.json: costume 36 is missing"},
    {"TooFewCostumesForFallback", "costumes.json",
     [](json& j) {
         while (j.size() > 52) j.erase(j.size() - 1);
     },
     "costumes.json: the enemies' fallback costume at index 52 is missing (52 costumes)"},
    {"MaxDamageBelowDamage", "weapons.json", [](json& j) { byId(j, "10")["maxdamage"] = 5; },
     "weapons.json: weapon \"10\": maxdamage 5 is below damage 14"},
    {"MaxSkillBelowSkill", "weapons.json", [](json& j) { byId(j, "01")["maxskillDamage"] = 0; },
     "weapons.json: weapon \"01\": maxskillDamage 0 is below skillDamage 12"},
    {"MaxHPBelowHP", "costumes.json", [](json& j) { byId(j, 7)["maxHPCotsume"] = 100; },
     "costumes.json: costume 7: maxHPCotsume 100 is below HP 120"},
    {"NegativeWeaponWeight", "weapons.json", [](json& j) { byId(j, "05")["RateLucky"] = -1; },
     "weapons.json: weapon \"05\": RateLucky is negative"},
    {"AllZeroWeaponWeights", "weapons.json",
     [](json& j) {
         // Every weight has to go: a single positive one would keep the sum above 0. Zero for one
         // weapon alone is not what this rule is about.
         for (auto& w : j) w["RateLucky"] = 0;
     },
     "weapons.json: the RateLucky weights add up to 0"},
    {"NegativeCostumeWeight", "costumes.json", [](json& j) { byId(j, 2)["rateLuckySpin"] = -0.5; },
     "costumes.json: costume 2: rateLuckySpin is negative"},
    {"AllZeroCostumeWeights", "costumes.json",
     [](json& j) {
         // The same for costumes, whose weights may be fractions, as the -0.5 in the case above
         // shows.
         for (auto& c : j) c["rateLuckySpin"] = 0;
     },
     "costumes.json: the rateLuckySpin weights add up to 0"},
    {"NegativeLootWeight", "wheel.json", [](json& j) { j["LootTable"][1]["DropRarity"] = -3; },
     "wheel.json: loot entry 1 \"250 Coins\": DropRarity is negative"},
    {"AllZeroLootWeights", "wheel.json",
     [](json& j) {
         // The wheel's records sit below "LootTable", so the loop runs over that array and not
         // over the file's top level.
         for (auto& e : j["LootTable"]) e["DropRarity"] = 0;
     },
     "wheel.json: the DropRarity weights add up to 0"},
    {"UnknownWeaponField", "weapons.json", [](json& j) { byId(j, "02")["damge"] = 3; },
     "weapons.json: weapon \"02\": unknown field \"damge\""},
    {"UnknownQuestField", "quests.json", [](json& j) { j[0]["reward"] = 3; },
     "quests.json: quest \"01\": unknown field \"reward\""},
    {"UnknownWheelField", "wheel.json", [](json& j) { j["spinCost"] = 300; },
     "wheel.json: unknown field \"spinCost\""},
    {"MissingField", "costumes.json", [](json& j) { byId(j, 4).erase("Hip"); },
     "costumes.json: costume 4: missing field \"Hip\""},
    {"TextWhereNumber", "weapons.json", [](json& j) { byId(j, "02")["cost"] = "150"; },
     "weapons.json: weapon \"02\": field \"cost\": expected an integer"},
    {"FractionWhereInteger", "costumes.json", [](json& j) { byId(j, 2)["HP"] = 110.5; },
     "costumes.json: costume 2: field \"HP\": expected an integer"},
    {"IntegerOutOfRange", "powers.json", [](json& j) { j[0]["amount"] = 4294967296LL; },
     "powers.json: power \"01\": field \"amount\": integer out of range"},
    {"NumberWhereFlag", "weapons.json", [](json& j) { byId(j, "01")["checkBuy"] = 1; },
     "weapons.json: weapon \"01\": field \"checkBuy\": expected true or false"},
    {"ShortVector", "weapons.json",
     [](json& j) {
         // Two numbers in braces become the JSON array [1, 1], one short of the three that a
         // vector needs.
         byId(j, "01")["Scale"] = {1, 1};
     },
     "weapons.json: weapon \"01\": field \"Scale\": expected [x, y, z]"},
    {"UnknownSlot", "weapons.json", [](json& j) { byId(j, "09")["equipSlots"] = "Tail"; },
     "weapons.json: weapon \"09\": field \"equipSlots\": expected \"Head\", \"Hands\" or \"Legs\""},
    {"IdOfWrongType", "weapons.json", [](json& j) { j[3]["id"] = 4; },
     "weapons.json: weapon at index 3: field \"id\": expected text"},
    {"RecordNotAnObject", "quests.json", [](json& j) { j[1] = "quest"; },
     "quests.json: quest at index 1: is not a JSON object"},
    {"GiftWeaponSold", "weapons.json", [](json& j) { byId(j, "26")["levelUnlock"] = 0; },
     "weapons.json: weapon \"26\": a gift weapon needs levelUnlock above 50"},
    {"GiftWeaponAtFifty", "weapons.json", [](json& j) { byId(j, "26")["levelUnlock"] = 50; },
     "weapons.json: weapon \"26\": a gift weapon needs levelUnlock above 50"},
    {"GiftWeaponByVideo", "weapons.json",
     [](json& j) {
         // Both fields are set because a video weapon is one with checkVideoUnlock and a
         // videoUnlock above 1; 3 meets that. The level is left above 50, so the gift's own level
         // rule stays satisfied.
         json& w = byId(j, "42");
         w["checkVideoUnlock"] = true;
         w["videoUnlock"] = 3;
     },
     "weapons.json: weapon \"42\": a gift weapon cannot be unlocked by videos"},
    {"SpecialWeaponNoVideoCanUnlock", "weapons.json",
     [](json& j) { byId(j, "31")["videoUnlock"] = 1; },
     "weapons.json: weapon \"31\": levelUnlock above 50 is kept for gifts and video weapons "
     "(checkVideoUnlock and videoUnlock above 1)"},
    {"TwoHandedWithoutClone", "weapons.json",
     [](json& j) { byId(j, "15")["weaponPrefabClone"] = ""; },
     "weapons.json: weapon \"15\": a two-handed weapon needs weaponPrefabClone"},
    {"EquippedNotOwned", "weapons.json",
     [](json& j) {
         // Weapon "01" is put down first so that "13" is the one weapon in use. Otherwise the rule
         // against a second equipped weapon would be broken too.
         byId(j, "01")["checkUse"] = false;
         byId(j, "13")["checkUse"] = true;
     },
     "weapons.json: weapon \"13\": equipped but not owned"},
    {"TwoWeaponsEquipped", "weapons.json",
     [](json& j) {
         // Weapon "13" is made owned here, so "equipped but not owned" does not apply and the
         // fault left is that "01" is still equipped.
         byId(j, "13")["checkBuy"] = true;
         byId(j, "13")["checkUse"] = true;
     },
     "weapons.json: weapon \"13\": a second weapon is equipped"},
    {"CostumeNeitherSoldNorGift", "costumes.json", [](json& j) { byId(j, 5)["levelUnlock"] = 50; },
     "costumes.json: costume 5: levelUnlock 50 is neither sold nor a gift"},
    {"QuestWithoutTarget", "quests.json", [](json& j) { j[3]["numberMax"] = 0; },
     "quests.json: quest \"04\": numberMax must be at least 1"},
    {"LootOffSector", "wheel.json", [](json& j) { j["LootTable"][2]["angle"] = 200; },
     "wheel.json: loot entry 2 \"500 Coins\": angle 200 is not a sector angle"},
    {"SectorWithoutEntry", "wheel.json",
     [](json& j) {
         // Every entry on 90 is moved, since one left behind would still cover the sector. The new
         // angle is 45 because an angle off the sectors, such as the 200 above, is an error of its
         // own.
         for (auto& e : j["LootTable"])
             if (e["angle"] == 90) e["angle"] = 45;
     },
     "wheel.json: no loot entry lands on sector 90"},
    {"CoinsOnCostumeSector", "wheel.json", [](json& j) { j["LootTable"][4]["coins"] = 50; },
     "wheel.json: loot entry 4 \"Costume\": only entries on coin sectors pay coins"},
    {"FirstEntryNotCoins", "wheel.json",
     [](json& j) { std::swap(j["LootTable"][0], j["LootTable"][5]); },
     "wheel.json: loot entry 0 \"Weapon\": the first entry's picture shows every coin win, so "
     "it must be a coin entry"},
    {"DropChangeOutOfRange", "wheel.json", [](json& j) { j["dropChange"] = 0; },
     "wheel.json: dropChange must be a percentage from 1 to 100"},
    {"DuplicateCostumeSet", "packages.json", [](json& j) { j[1]["assetName"] = "street"; },
     "packages.json: package \"street\": duplicate assetName"},
    {"CostumeSetNamesNoCostume", "packages.json", [](json& j) { j[0]["cotsume"].push_back(61); },
     "packages.json: package \"street\": no costume 61"},
    {"EmptyCostumeSet", "packages.json", [](json& j) { j[2]["cotsume"] = json::array(); },
     "packages.json: package \"jobs\": the set has no costumes"},
    {"CostumeSetIdAsText", "packages.json", [](json& j) { j[0]["cotsume"][0] = "2"; },
     "packages.json: package \"street\": field \"cotsume\": expected an array of costume ids"},
    {"CostumeSetUnknownField", "packages.json", [](json& j) { j[3]["weight"] = 2; },
     "packages.json: package \"history\": unknown field \"weight\""},
    {"CostumeSetWithoutName", "packages.json", [](json& j) { j[4].erase("namePackage"); },
     "packages.json: package \"fantasy\": missing field \"namePackage\""},
    {"LevelMissingField", "level.json", [](json& j) { j.erase("levelplayer"); },
     "level.json: missing field \"levelplayer\""},
};

// The generator makes each case a test of its own, named after the case. GoogleTest wants these
// names unique and made of letters, digits and underscores, so a new case must not reuse a name or
// put spaces in it.
INSTANTIATE_TEST_SUITE_P(Catalogue, ContentRule, testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers faults of whole files, which the table above cannot express because its edits need a file
// that parses. Each block has its own copy, deleted at the end of the block, so one fault does not
// carry over to the next.
TEST(ContentFiles, BrokenMissingAndStrayFilesAreErrors) {
    {
        CatalogueCopy copy;
        // Written as raw text: edit() and write() go through a JSON value and could not leave an
        // array unfinished.
        copy.writeText("powers.json", "[{\"id\": \"01\",");
        EXPECT_EQ(copy.loadError(), "powers.json: is not valid JSON");
    }
    {
        CatalogueCopy copy;
        std::filesystem::remove(copy.folder() / "quests.json");
        EXPECT_EQ(copy.loadError(), "quests.json: cannot be read");
    }
    {
        CatalogueCopy copy;
        // The content is valid JSON, so the file can be refused for its name alone.
        copy.writeText("bosses.json", "[]");
        EXPECT_EQ(copy.loadError(), "bosses.json: is not a catalogue file");
    }
    {
        std::string error;
        // A folder that does not exist gives nullptr and an error that starts with the folder's
        // path, where the cases above start with a file name.
        EXPECT_EQ(Catalogue::load("/nonexistent/catalogue", error), nullptr);
        EXPECT_EQ(error, "/nonexistent/catalogue: cannot be read");
    }
}

}  // namespace

// The whole content check: the costume table laid over the catalogue, the weapon templates
// and the pictures the records name.
namespace {

// The path is relative to the whole content folder that ContentCopy copies. CatalogueCopy holds
// the catalogue alone, so the table cannot be edited through it.
const char* kTable = "resources/CotsumesDataNew.csv";

/// Rewrites the table rows with this costume id through `change(cells)`.
void editRow(const ContentCopy& copy, int id,
             const std::function<void(std::vector<std::string>&)>& change) {
    // The file is read to its end before writeText replaces it, because writing empties it first.
    std::ifstream in(copy.folder() / kTable);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        // Splits at every comma and knows no quotes. A closing comma gives no empty cell after it,
        // and a carriage return stays in the last cell.
        for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
        // Ids are compared as text, so 9 matches "9" but not "09". If no row matches, nothing is
        // changed and no error is raised.
        if (!cells.empty() && cells[0] == std::to_string(id)) {
            change(cells);
            line.clear();
            // Puts a comma before each cell but the first: the cells "9" and "Knight" become
            // "9,Knight".
            for (size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
        }
        // Other lines go back as they were read, so the edit touches just the chosen costume.
        out += line + "\n";
    }
    copy.writeText(kTable, out);
}

// Columns count from 0: 0 is the id, 2 HPbase, 3 HPmax, 4 cost, 5 rate and 6 levelunlock. The
// value is text so that a case can write any cell; at() throws if the row is too short for the
// column.
void setCell(const ContentCopy& copy, int id, size_t column, const std::string& value) {
    editRow(copy, id, [&](std::vector<std::string>& cells) { cells.at(column) = value; });
}

// Unlike RuleCase, `change` gets the whole copy, since these faults also come from deleted files
// and from the CSV table.
struct CheckCase {
    const char* name;
    std::function<void(const ContentCopy&)> change;
    const char* message;
};

// The overload GoogleTest uses to print a CheckCase by its name.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// Kept apart from ContentRule because its parameter type differs and it runs the whole content
// check instead of loading the catalogue.
class ContentCheckRule : public testing::TestWithParam<CheckCase> {};

TEST_P(ContentCheckRule, RejectsTheContentNamingFileAndRecord) {
    ContentCopy copy;
    // The shipped content must pass before it is changed, so that the message below is due to this
    // case's edit.
    ASSERT_EQ(copy.checkError(), "");
    GetParam().change(copy);
    EXPECT_EQ(copy.checkError(), GetParam().message);
}

// As in the rules above, each message is compared in full and depends on shipped ids and values.
// Setting column 0 renames a row: "99" on costume 9 gives a row without a costume, while "8" gives
// a second row for costume 8.
const CheckCase kChecks[] = {
    {"CatalogueErrorsComeFirst",
     [](const ContentCopy& c) {
         // Paths here need the "catalogue/" prefix because the copy starts one level higher, yet
         // the message still names the file alone.
         c.edit("catalogue/weapons.json", [](json& j) { byId(j, "10")["maxdamage"] = 5; });
     },
     "weapons.json: weapon \"10\": maxdamage 5 is below damage 14"},
    {"TableMissing", [](const ContentCopy& c) { std::filesystem::remove(c.folder() / kTable); },
     "CotsumesDataNew.csv: cannot be read"},
    {"TableRowForNoCostume", [](const ContentCopy& c) { setCell(c, 9, 0, "99"); },
     "CotsumesDataNew.csv: costume 99: no such costume"},
    {"TableRowTwice", [](const ContentCopy& c) { setCell(c, 9, 0, "8"); },
     "CotsumesDataNew.csv: costume 8: duplicate row"},
    {"TableBaseHPZero", [](const ContentCopy& c) { setCell(c, 12, 2, "0"); },
     "CotsumesDataNew.csv: costume 12: HPbase must be above 0"},
    {"TableMaxBelowBase", [](const ContentCopy& c) { setCell(c, 12, 3, "20"); },
     "CotsumesDataNew.csv: costume 12: HPmax is below HPbase"},
    {"TableNegativeCost", [](const ContentCopy& c) { setCell(c, 30, 4, "-1"); },
     "CotsumesDataNew.csv: costume 30: cost is negative"},
    {"TableNegativeRate", [](const ContentCopy& c) { setCell(c, 30, 5, "-0.5"); },
     "CotsumesDataNew.csv: costume 30: rate is negative"},
    {"TableUnlockFifty", [](const ContentCopy& c) { setCell(c, 2, 6, "50"); },
     "CotsumesDataNew.csv: costume 2: levelunlock 50 is neither sold nor a gift"},
    {"TableZeroesEveryWeight",
     [](const ContentCopy& c) {
         // One call changes one costume, so the loop visits the ids 1 to 60 and rewrites the table
         // each time. The weights in costumes.json stay as shipped; the table's zeros count over
         // them.
         for (int id = 1; id <= 60; ++id) setCell(c, id, 5, "0");
     },
     "CotsumesDataNew.csv: the costume weights add up to 0"},
    {"WeaponWithoutTemplate",
     [](const ContentCopy& c) {
         // A prefab name maps to a file below templates with ".json" added: "weapons/katana" is
         // templates/weapons/katana.json.
         std::filesystem::remove(c.folder() / "templates/weapons/katana.json");
     },
     "weapons.json: weapon \"20\": weaponPrefab \"weapons/katana\" has no template"},
    {"TwoHandedWithoutCloneTemplate",
     [](const ContentCopy& c) {
         // The name is not empty, so the catalogue's rule for two-handed weapons is met and the
         // missing template is what remains.
         c.edit("catalogue/weapons.json",
                [](json& j) { byId(j, "15")["weaponPrefabClone"] = "weapons/nunchaku_twin"; });
     },
     "weapons.json: weapon \"15\": weaponPrefabClone \"weapons/nunchaku_twin\" has no template"},
    {"WeaponTemplateOutsideTheTemplates",
     [](const ContentCopy& c) {
         // Followed as a path from the templates folder, this name leads back to the real katana
         // file. It must still be refused, so finding a file is not enough: the name itself may
         // not climb out of the folder.
         c.edit("catalogue/weapons.json",
                [](json& j) { byId(j, "20")["weaponPrefab"] = "../templates/weapons/katana"; });
     },
     "weapons.json: weapon \"20\": weaponPrefab \"../templates/weapons/katana\" has no template"},
    {"WeaponButtonNotDrawn",
     [](const ContentCopy& c) {
         // The name is well formed but no picture has it, and the message must give the record,
         // the field and the name.
         c.edit("catalogue/weapons.json",
                [](json& j) { byId(j, "06")["Sprite"] = "weapons/spiked_boots_button"; });
     },
     "weapons.json: weapon \"06\": Sprite \"weapons/spiked_boots_button\" is not a picture"},
    {"CostumePartNotDrawn",
     [](const ContentCopy& c) {
         c.edit("catalogue/costumes.json", [](json& j) { byId(j, 4)["Hip"] = "costumes/4/hip"; });
     },
     "costumes.json: costume 4: Hip \"costumes/4/hip\" is not a picture"},
    {"QuestIconNotDrawn",
     [](const ContentCopy& c) {
         // Quests are picked by index here: j[1] is the second record, quest "02".
         c.edit("catalogue/quests.json", [](json& j) { j[1]["iconQuest"] = "quests/head"; });
     },
     "quests.json: quest \"02\": iconQuest \"quests/head\" is not a picture"},
    {"WheelPictureNotDrawn",
     [](const ContentCopy& c) {
         // Wheel entries have no id, so the message gives the index, 6, and the entry's own name.
         c.edit("catalogue/wheel.json",
                [](json& j) { j["LootTable"][6]["sprite"] = "powers/freezer"; });
     },
     "wheel.json: loot entry 6 \"Three Power-ups\": sprite \"powers/freezer\" is not a picture"},
};

// The prefix "Content" sets these tests apart from the "Catalogue" ones when they are listed or
// filtered.
INSTANTIATE_TEST_SUITE_P(Content, ContentCheckRule, testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
