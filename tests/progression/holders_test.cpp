// The holders of catalogue records, filled from templates: every holder refers to the
// very same record objects, so a change made through one is seen by all.
#include <gtest/gtest.h>

#include "engine/scene/templates.h"
#include "progression/catalogue.h"
#include "progression/controller_system_skins.h"
#include "progression/data_id.h"
#include "progression/lookup.h"
#include "progression/progression_types.h"
#include "progression/record_codec.h"
#include "progression/weapon_manager.h"

namespace {

/// Stands for the power and quest screens, a battle controller with its costume sets and a
/// gameplay component that advances one quest: the record fields the game's holders have.
class RecordHolder : public eng::Component {
    ENG_COMPONENT(RecordHolder)
  public:
    // These raw pointers own nothing: the records stay with the catalogue, and the tests compare
    // the addresses held here with the catalogue's own.
    std::vector<Power*> power;
    std::vector<Quest*> quest;
    // Stays null when a template leaves the field out, as the Screens template below does.
    Quest* questKill = nullptr;
    level* playerLevel = nullptr;
    std::vector<Package*> packages;
    Package* randomInPackages = nullptr;

    // The strings are the keys a template uses, so "questKill" in the JSON fills questKill. The
    // member's type decides whether the value is an array of references or a single one.
    static void describe(eng::TypeInfo<RecordHolder>& t) {
        t.field("power", &RecordHolder::power)
            .field("quest", &RecordHolder::quest)
            .field("questKill", &RecordHolder::questKill)
            .field("playerLevel", &RecordHolder::playerLevel)
            .field("packages", &RecordHolder::packages)
            .field("randomInPackages", &RecordHolder::randomInPackages);
    }
};

// Members are destroyed in reverse order of declaration, so the scene goes first and the catalogue
// last, after the components that hold raw pointers into it. The registry also has to precede the
// library, whose initialiser takes it.
class Holders : public testing::Test {
  protected:
    Holders() {
        std::string error;
        catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
        EXPECT_TRUE(catalogue) << error;
        registerProgressionTypes(types);
        types.add<RecordHolder>();
        // Must be set before make() or loadError() reads a template, because it turns text such as
        // "record:weapon/44" into a pointer to this catalogue's record.
        library.setRecordResolver(recordResolver(*catalogue));
    }
    // Loads the JSON as a template under a fresh name (holder1, holder2 and so on), so two calls
    // in one test do not reuse a name, then returns the scene's instance rather than the template.
    eng::Object& make(const char* json) {
        const std::string name = "holder" + std::to_string(++made);
        eng::Object& t = library.loadText(name, json, name + ".json");
        return scene.instantiate(t);
    }
    // Returns the load error's text, or an empty string when the template loads. An empty string
    // contains neither the file name nor a reason, so a caller that searches for them fails.
    std::string loadError(const char* json) {
        try {
            library.loadText("broken", json, "broken.json");
        } catch (const eng::LoadError& e) {
            return e.what();
        }
        return "";
    }

    std::unique_ptr<Catalogue> catalogue;
    eng::TypeRegistry types;
    eng::TemplateLibrary library{types};
    eng::Scene scene;
    int made = 0;
};

TEST_F(Holders, EveryHolderSharesTheCatalogueRecords) {
    eng::Object& menu = make(R"({"name": "Menu", "components": [
        {"type": "WeaponManager", "weaponItem": "record:weapon/*"},
        {"type": "ControllerSystemSkins", "cotsume": "record:cotsume/*"},
        {"type": "dataID", "id": "44"}]})");
    // A list keeps the template's order, so index 0 is weapon 44 and costume 25. The null becomes
    // an empty slot instead of being dropped, which gives three weapon entries.
    eng::Object& store = make(R"({"name": "Store", "components": [
        {"type": "WeaponManager", "weaponItem": ["record:weapon/44", "record:weapon/01", null]},
        {"type": "ControllerSystemSkins", "cotsume": ["record:cotsume/25", "record:cotsume/1"]}]})");

    auto* weapons = menu.getComponent<WeaponManager>();
    auto* skins = menu.getComponent<ControllerSystemSkins>();
    auto* storeWeapons = store.getComponent<WeaponManager>();
    auto* storeSkins = store.getComponent<ControllerSystemSkins>();
    ASSERT_TRUE(weapons && skins && storeWeapons && storeSkins);
    // Comparing vectors of pointers compares addresses in order, so equal copies of the records
    // would fail here.
    EXPECT_EQ(weapons->weaponItem, catalogue->weapons());
    EXPECT_EQ(skins->cotsume, catalogue->cotsumes());
    EXPECT_EQ(menu.getComponent<dataID>()->id, "44");
    ASSERT_EQ(storeWeapons->weaponItem.size(), 3u);
    EXPECT_EQ(storeWeapons->weaponItem[2], nullptr);

    // A costume won on the wheel (through one holder) is owned in the store's at once.
    findCotsume(skins->cotsume, 25)->checkBuy = true;
    EXPECT_TRUE(storeSkins->cotsume[0]->checkBuy);
    EXPECT_TRUE(catalogue->findCotsume(25)->checkBuy);
    // An upgrade through the store is what the fighters' holder reads.
    storeWeapons->weaponItem[0]->damage += 3;
    // Both sides are lookups by id; the next check ties the store's slot 0 to the same record, so
    // the 3 added there shows in all three places.
    EXPECT_EQ(findWeapon(weapons->weaponItem, "44")->damage, catalogue->findWeapon("44")->damage);
    EXPECT_EQ(storeWeapons->weaponItem[0], catalogue->findWeapon("44"));

    // A copy of a holder keeps pointing at the same records.
    eng::Object& copy = scene.instantiate(store);
    EXPECT_EQ(copy.getComponent<WeaponManager>()->weaponItem, storeWeapons->weaponItem);
}

TEST_F(Holders, PowersQuestsSetsAndSingleReferencesShareTheRecordsToo) {
    eng::Object& screens = make(R"({"name": "Screens", "components": [
        {"type": "RecordHolder", "power": "record:power/*", "quest": "record:quest/*",
         "playerLevel": "record:level/level", "packages": "record:package/*"}]})");
    eng::Object& battle = make(R"({"name": "Battle", "components": [
        {"type": "RecordHolder", "power": ["record:power/03"], "questKill": "record:quest/01",
         "randomInPackages": "record:package/monsters"}]})");
    auto* menu = screens.getComponent<RecordHolder>();
    auto* fight = battle.getComponent<RecordHolder>();
    ASSERT_TRUE(menu && fight);
    EXPECT_EQ(menu->power, catalogue->powers());
    EXPECT_EQ(menu->quest, catalogue->quests());
    EXPECT_EQ(menu->playerLevel, &catalogue->playerLevel());
    EXPECT_EQ(fight->questKill, catalogue->findQuest("01"));
    EXPECT_EQ(menu->packages, catalogue->packages());
    ASSERT_EQ(fight->randomInPackages, catalogue->findPackage("monsters"));
    // An enemy dressed from a set wears the catalogue's own costume record.
    for (Cotsume* c : fight->randomInPackages->cotsume) EXPECT_EQ(c, catalogue->findCotsume(c->id));

    // A freeze used in battle is one fewer in the store; a kill counted in battle shows on
    // the quest screen.
    const int amount = findPower(menu->power, "03")->amount;
    // The stock was read beforehand, so the check does not depend on the amount the catalogue
    // ships.
    fight->power[0]->amount -= 1;
    EXPECT_EQ(findPower(menu->power, "03")->amount, amount - 1);
    fight->questKill->number += 1;
    // Relies on the quest loading with a count of 0: the kill through the battle makes it 1, and
    // the one through the copy below makes it 2.
    EXPECT_EQ(findQuest(menu->quest, "01")->number, 1);
    // A copy made from the battle keeps advancing the same quest.
    scene.instantiate(battle).getComponent<RecordHolder>()->questKill->number += 1;
    EXPECT_EQ(catalogue->findQuest("01")->number, 2);
}

TEST_F(Holders, SkinsStartTakesTheHPOfTheLastWornCostume) {
    struct Case {
        const char* name;
        std::vector<int> worn;
        int expected;
    };
    // In the second case the holder's array runs 7, null, 1, 20, so costume 20 wins although 7 is
    // marked last. In the third, -5 is the template's own hpForPVP, left untouched.
    const Case cases[] = {
        {"only costume 1 worn", {1}, catalogue->findCotsume(1)->HP},
        {"last in array order wins", {20, 7}, catalogue->findCotsume(20)->HP},
        {"none worn keeps the value", {}, -5},
    };
    for (const Case& c : cases) {
        // The cases share one catalogue, so marks left by the previous case or by the loaded data
        // have to be cleared first.
        for (Cotsume* k : catalogue->cotsumes()) k->checkUse = false;
        for (int id : c.worn) catalogue->findCotsume(id)->checkUse = true;
        eng::Object& o = make(R"({"name": "Skins", "components": [
            {"type": "ControllerSystemSkins", "cotsume": ["record:cotsume/7", null,
             "record:cotsume/1", "record:cotsume/20"], "hpForPVP": -5}]})");
        // The marks are set before the holder is made and run, because it reads them when it
        // starts; one frame is enough for that.
        scene.frame(1.0f / 60);
        EXPECT_EQ(o.getComponent<ControllerSystemSkins>()->hpForPVP, c.expected) << c.name;
    }
}

TEST_F(Holders, BadRecordReferencesAreLoadErrors) {
    struct Case {
        const char* field;
        const char* message;
    };
    // Costume 61 is one past the 60 shipped. The other cases break the form: a record of another
    // kind, a single reference for an array field, the wildcard inside a list, and a plain number.
    const Case cases[] = {
        {R"("cotsume": ["record:cotsume/61"])", "no cotsume record \"61\""},
        {R"("cotsume": ["record:weapon/01"])", "expected \"record:cotsume/<id>\""},
        {R"("cotsume": "record:cotsume/1")", "an array of record references"},
        {R"("cotsume": ["record:cotsume/*"])", "fits only an array"},
        {R"("cotsume": [25])", "a record reference"},
        {R"("cotsume": ["record:package/street"])", "expected \"record:cotsume/<id>\""},
    };
    for (const Case& c : cases) {
        // The case's text is spliced in as one more key, giving for example {"name": "S",
        // "components": [{"type": "ControllerSystemSkins", "cotsume": [25]}]}.
        std::string json = std::string(R"({"name": "S", "components": [)") +
                           R"({"type": "ControllerSystemSkins", )" + c.field + "}]}";
        std::string error = loadError(json.c_str());
        EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.field << " -> " << error;
    }
}

}  // namespace
