// The shipped weapon and control-layout templates, loaded with the real component types
// and the real catalogue, and the table of the effect class each weapon's skill uses.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/catalogue.h"
#include "progression/record_codec.h"
#include "weapon_fixture.h"
#include "weapons/drop_weapon_controller.h"
#include "weapons/set_skill_controller.h"

namespace weapon_test {
namespace {

namespace fs = std::filesystem;

// Checks that the shipped data files agree with one another: catalogue records with weapon
// templates, the skill table with the effects those templates carry, sound names with the arena's
// entries, and the battle HUD with the control layouts it copies. The ShippedWeapons fixture
// registers the component types, loads the catalogue, ties its records to the template library,
// then loads and links the templates. Its tests read the linked templates or bring them to life in
// a scene of their own. The sound and HUD tests do without the library and compare the raw JSON.
const fs::path kContent = RAGBRAWL_CONTENT_DIR;

// A file that cannot be opened gives an empty string and no error here, so a wrong path only shows
// in what the caller does with the text.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ShippedWeapons : public ::testing::Test {
  protected:
    void SetUp() override {
        registerAll(types);
        std::string error;
        catalogue = Catalogue::load(Catalogue::defaultFolder(), error);
        ASSERT_TRUE(catalogue) << error;
        // Set before the first template is loaded, so that records named in templates resolve to
        // this catalogue's own objects; the tests below compare those pointers.
        library.setRecordResolver(recordResolver(*catalogue));
        // Only this area's folders: names are taken from the templates folder as the game does.
        for (const char* folder : {"weapons", "hud"})
            for (const auto& e :
                 fs::recursive_directory_iterator(kContent / "templates" / folder)) {
                if (e.path().extension() != ".json") continue;
                // The path relative to the templates folder, without its extension, is the name:
                // templates/weapons/axe.json becomes "weapons/axe". The generic form keeps forward
                // slashes on every platform.
                std::string name = fs::relative(e.path(), kContent / "templates")
                                       .replace_extension()
                                       .generic_string();
                library.loadText(name, readFile(e.path()), e.path().string());
            }
        // Linking waits until all the files are in, because a template may refer to another and
        // the directory iterator promises no order.
        library.link();
    }

    // The order of these members matters: the library is constructed from types, and being
    // declared last it is destroyed before the registry and the catalogue it draws on.
    eng::TypeRegistry types;
    std::unique_ptr<Catalogue> catalogue;
    eng::TemplateLibrary library{types};
};

TEST_F(ShippedWeapons, EveryCatalogueWeaponHasATemplateOfItsOwnRecord) {
    for (Weapon* w : catalogue->weapons()) {
        SCOPED_TRACE(w->id + " " + w->assetName);
        const eng::Object* t = library.find(w->weaponPrefab);
        ASSERT_NE(t, nullptr);
        auto* c = t->getComponent<WeaponController>();
        ASSERT_NE(c, nullptr);
        // Compares addresses, so a separate record with the same id would not pass.
        EXPECT_EQ(c->weapon, w) << "the pick-up looks the lying weapon's id up in the catalogue";
        EXPECT_TRUE(c->FirePoint);
        EXPECT_TRUE(c->VFXOnGround);
        EXPECT_FALSE(c->VFXOnGround->activeSelf());
        EXPECT_NE(t->getComponent<eng::Rigidbody2D>(), nullptr);
        EXPECT_FALSE(t->getComponents<eng::Collider>().empty());
        // Only records with this flag need a second template; for the others weaponPrefabClone is
        // not looked at.
        if (w->checkTwoHands) {
            const eng::Object* piece = library.find(w->weaponPrefabClone);
            ASSERT_NE(piece, nullptr);
            EXPECT_NE(piece->getComponent<CloneWeaponController>(), nullptr);
        }
    }
}

/// True when `o` or one of its descendants carries a component of that type.
bool carries(const eng::Object& o, const std::string& type) {
    // Matches the exact type name, so a type derived from it and registered under its own name
    // does not count.
    for (const eng::Component* c : o.getComponentsInChildren<eng::Component>(true))
        if (c->type().name == type) return true;
    return false;
}

TEST_F(ShippedWeapons, SkillTableCoversEveryWeaponAndEveryEffectClass) {
    const auto table = eng::Json::parse(readFile(kContent / "weapons" / "skill_classes.json"));
    std::set<std::string> used, listed;
    for (const auto& row : table.at("weapons")) {
        const std::string id = row.at("id");
        SCOPED_TRACE(id);
        // insert() reports false in `second` when the id is already in the set, which is how a
        // repeated row is caught.
        EXPECT_TRUE(listed.insert(id).second) << "listed twice";
        Weapon* w = catalogue->findWeapon(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(row.at("assetName"), w->assetName);
        const std::string skill = row.at("skill");
        const auto* c = library.find(w->weaponPrefab)->getComponent<WeaponController>();
        // Checked in one direction only: zero skill damage demands "none", but a row saying "none"
        // is not required to have zero damage.
        if (w->maxskillDamage == 0) {
            EXPECT_EQ(skill, "none") << "a weapon without a skill";
        }
        // A skill is a template copied at the fire point, or (the beams) an effect the
        // weapon carries itself; either way it has the class the table names.
        if (row.contains("template")) {
            // The same address means the weapon is linked to the library's own template and not to
            // a copy of it.
            EXPECT_EQ(c->skill.get(), library.find(row.at("template").get<std::string>()));
            ASSERT_TRUE(c->skill);
            EXPECT_TRUE(carries(*c->skill, skill)) << skill;
        } else {
            EXPECT_FALSE(c->skill);
            // The two have to agree: "none" goes with skillOther unset, a class name with
            // skillOther set.
            EXPECT_EQ(skill != "none", c->skillOther);
            if (skill != "none") {
                EXPECT_TRUE(carries(c->object(), skill)) << skill;
            }
        }
        // Collected from the row's "classes" list and not from "skill", since one weapon may use
        // several effect classes.
        for (const auto& cls : row.at("classes")) used.insert(cls.get<std::string>());
    }
    // Every row names a different weapon that exists in the catalogue, so equal sizes prove that
    // none is left out: with 20 weapons and 19 rows this fails.
    EXPECT_EQ(listed.size(), catalogue->weapons().size());
    for (const auto& cls : table.at("effectClasses")) EXPECT_TRUE(used.count(cls)) << cls;
}

TEST_F(ShippedWeapons, EveryWeaponLivesInAFighterHandAndLiesAsAFreeWeapon) {
    eng::Scene scene;
    scene.addSystem<eng::PhysicsWorld>(scene);
    scene.addSystem<TemplateSource>(library);
    eng::log::LogCapture log;
    scene.createObject("Audio").addComponent<Audio>();
    eng::Object& fighter = scene.createObject("Fighter");
    fighter.setTag("player");
    fighter.addComponent<eng::Rigidbody2D>().setBodyType(eng::BodyType::Kinematic);
    fighter.addComponent<PlayerManager>();
    for (Weapon* w : catalogue->weapons()) {
        // Both copies come from one template and differ in parent and place; the parent is what
        // should decide between the tags "weapon" and "unweapon". The free one is made 50 units
        // lower, well away from the held one.
        eng::Object& held =
            scene.instantiate(*library.find(w->weaponPrefab), {0, 0, 0}, {0, 0, 0}, &fighter);
        eng::Object& free =
            scene.instantiate(*library.find(w->weaponPrefab), {0, -50, 0}, {0, 0, 0});
        // Kinematic bodies ignore gravity, so both copies stay where they were put while the
        // frames run.
        free.getComponent<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Kinematic);
        held.getComponent<eng::Rigidbody2D>()->setBodyType(eng::BodyType::Kinematic);
        scene.frame(kFrame);
        scene.frame(kFrame);
        SCOPED_TRACE(w->id);
        EXPECT_EQ(held.tag(), "weapon");
        EXPECT_EQ(free.tag(), "unweapon");
        auto* c = held.getComponent<WeaponController>();
        EXPECT_EQ(c->id, w->id);
        EXPECT_TRUE(c->acceptToFire);
        // Nothing is asserted about the skill's result; an error it logs is caught by the check
        // after the loop.
        c->Skill();
        // Both copies go before the next weapon arrives, so the fighter never holds two, and the
        // frame after that also has to pass without a logged error.
        scene.destroy(held);
        scene.destroy(free);
        scene.frame(kFrame);
    }
    for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::log::Level::Error) << line.text;
}

TEST_F(ShippedWeapons, ControlLayoutsShowTheStoredPowerUps) {
    eng::Scene scene;
    for (const char* name : {"hud/controls_left", "hud/controls_right"}) {
        SCOPED_TRACE(name);
        const eng::Object* t = library.find(name);
        ASSERT_NE(t, nullptr);
        eng::Object& layout = scene.instantiate(*t);
        auto* joy = layout.getComponent<SetSkillController>();
        ASSERT_NE(joy, nullptr);
        ASSERT_TRUE(joy->skill && joy->thowAndPick);
        EXPECT_NE(joy->thowAndPick->object().getComponentInChildren<eng::Text>(), nullptr);
        Power* heal = joy->pow1;
        ASSERT_NE(heal, nullptr);
        // Read from the content, so the test follows whatever stock is shipped: with 3 stored the
        // label shows 3, then 2 after the click.
        const int stored = heal->amount;
        ASSERT_GT(stored, 0);
        // The label is filled in during a frame, so its text is read only after one has run.
        scene.frame(kFrame);
        EXPECT_EQ(joy->amount1->text, std::to_string(stored));
        EXPECT_TRUE(joy->spell1->enabled());
        joy->spell1->click();  // the button's own call spends one
        scene.frame(kFrame);
        EXPECT_EQ(heal->amount, stored - 1);
        EXPECT_EQ(joy->amount1->text, std::to_string(stored - 1));
        // The record belongs to the catalogue and outlives this pass. Left spent, a stock of 1
        // would be 0 for the next layout that uses the same record and fail the check above.
        heal->amount = stored;
    }
}

TEST_F(ShippedWeapons, LevelDropsOfferEveryWeaponAndTheHolderEveryRecord) {
    const auto* drops = library.find("weapons/level_drops")->getComponent<DropWeaponController>();
    ASSERT_NE(drops, nullptr);
    // A set of addresses: order and repeats among the drops do not matter, and further entries
    // would pass as well.
    std::set<const eng::Object*> offered;
    for (const auto& t : drops->weapon) offered.insert(t.get());
    for (Weapon* w : catalogue->weapons())
        EXPECT_TRUE(offered.count(library.find(w->weaponPrefab)));
    EXPECT_TRUE(drops->trans && drops->parent);
    const auto* holder = library.find("weapons/weapon_manager")->getComponent<WeaponManager>();
    ASSERT_NE(holder, nullptr);
    // Stricter than the check of the drops: the holder's list must match the catalogue's in length
    // and order too.
    EXPECT_EQ(holder->weaponItem, catalogue->weapons());
}

// Names played through the battle's sound manager: an unknown name plays nothing, silently.
void soundsPlayed(const eng::Json& node, const std::string& where,
                  std::vector<std::pair<std::string, std::string>>& out) {
    // Walks the whole tree. Array elements keep the `where` of their file, so a failure names the
    // file and key but not the position.
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) soundsPlayed(node[i], where, out);
    } else if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            // rfind() from position 0 tests for a prefix, so "nameSound" and "nameSound2" both
            // match while "myNameSound" does not.
            const bool named =
                key == "audioName" || key == "audioColl" || key.rfind("nameSound", 0) == 0;
            // An empty name is skipped as no sound at all. A matching key that holds an object or
            // array is still searched inside.
            if (named && value.is_string() && !value.get<std::string>().empty())
                out.emplace_back(where + " " + key, value.get<std::string>());
            else
                soundsPlayed(value, where, out);
        }
    }
}

TEST(ShippedSounds, EverySoundTheBattleTemplatesPlayHasAnEntryInTheArena) {
    const auto arena = eng::Json::parse(readFile(kContent / "templates" / "arena.json"));
    // Entries are taken only from Audio components on the arena's direct children; one nested
    // deeper would not be found.
    std::set<std::string> entries;
    for (const auto& child : arena.at("children"))
        for (const auto& c : child.value("components", eng::Json::array()))
            if (c.at("type") == "Audio")
                for (const auto& sound : c.at("sounds")) entries.insert(sound.at("name"));
    ASSERT_FALSE(entries.empty());
    std::vector<std::pair<std::string, std::string>> played;
    for (const auto& e : fs::recursive_directory_iterator(kContent / "templates"))
        if (e.path().extension() == ".json")
            soundsPlayed(eng::Json::parse(readFile(e.path())),
                         fs::relative(e.path(), kContent).string(), played);
    // Without this, a search that found no names would let the loop below pass with nothing
    // checked.
    ASSERT_FALSE(played.empty());
    for (const auto& [where, name] : played)
        EXPECT_TRUE(entries.count(name)) << where << " plays \"" << name << "\"";
}

/// `node` with every in-template reference ("#A/B") moved under `prefix` ("#prefix/A/B").
eng::Json reroot(const eng::Json& node, const std::string& prefix) {
    // With the prefix "Left", "#Spell/Text" becomes "#Left/Spell/Text" and a bare "#" becomes
    // "#Left", without a trailing slash. Strings that are empty or start otherwise are returned
    // unchanged.
    if (node.is_string()) {
        const std::string v = node;
        if (v.empty() || v[0] != '#') return node;
        return "#" + prefix + (v.size() > 1 ? "/" + v.substr(1) : "");
    }
    // Starting from a copy carries numbers, booleans and null through untouched. In objects only
    // the values are rewritten, so a key that began with "#" would stay as it is.
    eng::Json out = node;
    if (node.is_array())
        for (size_t i = 0; i < node.size(); ++i) out[i] = reroot(node[i], prefix);
    if (node.is_object())
        for (const auto& [k, v] : node.items()) out[k] = reroot(v, prefix);
    return out;
}

TEST(ShippedLayouts, TheBattleHudCarriesBothControlLayoutsAsAuthored) {
    // The HUD holds copies of the two layouts (a template cannot embed another): they must
    // not drift from the layout templates.
    const auto hud = eng::Json::parse(readFile(kContent / "templates" / "battle" / "hud.json"));
    for (const char* file : {"controls_left", "controls_right"}) {
        SCOPED_TRACE(file);
        eng::Json layout = eng::Json::parse(
            readFile(kContent / "templates" / "hud" / (std::string(file) + ".json")));
        const std::string name = layout.at("name");
        // Stays null when no HUD child has the layout's name, which the assertion after the loop
        // reports.
        eng::Json copy;
        for (const auto& child : hud.at("children"))
            if (child.at("name") == name) copy = child;
        ASSERT_FALSE(copy.is_null());
        // What the HUD adds: which layout is shown, and the skill button's cooldown display
        // (a picture that fills like a clock, and a press that starts it).
        copy.erase("active");
        // Erased on both sides, so the comparison ignores which layout starts out shown.
        layout.erase("active");
        for (auto& child : copy.at("children"))
            if (child.at("name") == "Skill")
                for (auto& c : child.at("components")) {
                    // Each addition is checked and then removed from the copy alone, so a layout
                    // that gained these fields itself would no longer match. Reading with an empty
                    // default makes a missing field a failed expectation and not an exception.
                    if (c.at("type") == "Image") {
                        EXPECT_EQ(c.value("imageType", ""), "filled");
                        EXPECT_EQ(c.value("fillMethod", ""), "radial360");
                        c.erase("imageType");
                        c.erase("fillMethod");
                    }
                    if (c.at("type") == "Button") {
                        EXPECT_EQ(c.at("onClick"), eng::Json::parse(R"([{"target": "#", "message": "activelBtnClone"}])"));
                        c.erase("onClick");
                    }
                }
        // The layout's root sits one level down in the HUD, so its references need that extra step
        // before the two can be equal. After the removals above, any other difference fails.
        EXPECT_EQ(copy, reroot(layout, name));
    }
}

}  // namespace
}  // namespace weapon_test
