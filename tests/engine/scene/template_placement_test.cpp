// A template placed inside another by a child entry: a fresh build of the placed file with
// the entry's overrides, references on both sides bound, and the faults of placements.
#include <gtest/gtest.h>

#include "engine/scene/templates.h"

namespace {

// Loads JSON templates whose children place other templates, links the library and inspects the
// built trees, both in the library and as a scene copy. The order is loadText for each file, then
// link, then find or instantiate; Panel is registered first because the texts name it as a type.
// Its single reference shows which object a "#" path was bound to on either side of a placement.
// Faulty texts take the same load and link steps in a separate library, and the text of the caught
// fault is compared.
struct Panel : eng::Component {
    ENG_COMPONENT(Panel)
  public:
    eng::Ref<eng::Object> part;
    static void describe(eng::TypeInfo<Panel>& t) { t.ref("part", &Panel::part); }
};

class PlacementTest : public ::testing::Test {
  protected:
    PlacementTest() { types.add<Panel>(); }
    eng::TypeRegistry types;
    // Must stay below types: members are built in declaration order, and this one is initialized
    // from the registry.
    eng::TemplateLibrary lib{types};
    eng::Scene scene;
};

// The game is read before the screen it places, as a folder's files are in name order.
const char* kGame = R"({
  "name": "Menu",
  "components": [ { "type": "Panel", "part": "#Home/Coins" } ],
  "children": [
    { "name": "Backdrop" },
    { "template": "screens/home", "name": "Home", "active": false, "position": [1, 2, 0] },
    { "template": "screens/home", "name": "Spare" } ]
})";
const char* kHome = R"({
  "name": "HomeScreen", "position": [9, 9, 0],
  "components": [ { "type": "Panel", "part": "#Coins" } ],
  "children": [ { "name": "Coins" } ]
})";

TEST_F(PlacementTest, PlacedTreesAreOwnBuildsWithOverridesAndCopyWithTheirPlacer) {
    lib.loadText("game", kGame, "game.json");
    lib.loadText("screens/home", kHome, "screens/home.json");
    // The game names "screens/home" before that template is loaded, so placements are checked only
    // after link() has run with both present.
    lib.link();
    const eng::Object* game = lib.find("game");
    ASSERT_TRUE(game);
    ASSERT_EQ(game->children().size(), 3u);
    EXPECT_EQ(game->children()[0]->name(), "Backdrop");  // child order kept
    // Found as "Home", not "HomeScreen": the entry's name replaces the one in the placed file, as
    // its active flag and position do.
    const eng::Object* home = game->find("Home");
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->activeSelf());
    EXPECT_EQ(home->transform().localPosition(), (eng::Vec3{1, 2, 0}));
    const eng::Object* spare = game->find("Spare");
    ASSERT_TRUE(spare);
    EXPECT_TRUE(spare->activeSelf());
    EXPECT_EQ(spare->transform().localPosition(), (eng::Vec3{9, 9, 0}));  // the template's own

    // Each placed tree's "#" references stay inside it; the placer reaches into it.
    EXPECT_EQ(home->getComponent<Panel>()->part.get(), home->find("Coins"));
    EXPECT_EQ(spare->getComponent<Panel>()->part.get(), spare->find("Coins"));
    // The path starts at the game's root and goes through the placed child under its overriding
    // name.
    EXPECT_EQ(game->getComponent<Panel>()->part.get(), home->find("Coins"));
    EXPECT_NE(home->find("Coins"), lib.find("screens/home")->find("Coins"));

    eng::Object& copy = scene.instantiate(*game);
    eng::Object* coins = copy.find("Home/Coins");
    ASSERT_TRUE(coins);
    // Both the root's reference and the placed child's must move to the copied Coins, not stay on
    // the template's.
    EXPECT_EQ(copy.getComponent<Panel>()->part.get(), coins);
    EXPECT_EQ(copy.find("Home")->getComponent<Panel>()->part.get(), coins);
}

TEST_F(PlacementTest, PlacementsNestThroughTemplatesThatPlaceOthers) {
    lib.loadText("a", R"({"name":"A","children":[{"template":"b"}]})", "a.json");
    lib.loadText("b", R"({"name":"B","children":[{"template":"c","name":"C2"}]})", "b.json");
    lib.loadText("c", R"({"name":"C","children":[{"name":"Leaf"}]})", "c.json");
    lib.link();
    // The first entry gives no name, so B keeps its own; the second renames C to C2; Leaf comes
    // from the third file.
    EXPECT_TRUE(lib.find("a")->find("B/C2/Leaf"));
}

struct Fault {
    const char* name;
    // Loaded in this order; the name also makes the file name, so "a" is reported as a.json.
    std::vector<std::pair<const char*, const char*>> files;  // template name, text
    std::string expected;
};

// The "other keys" and "bad override" rows also place "a" in itself, yet expect the fault of the
// key: that one is reported ahead of the cycle.
TEST_F(PlacementTest, FaultsNameThePlacingFileAndEntry) {
    const std::vector<Fault> cases = {
        {"itself", {{"a", R"({"children":[{"template":"a"}]})"}},
         "a.json: /children/0: placing \"a\" makes a cycle: a -> a"},
        {"through another",
         {{"a", R"({"children":[{"template":"b"}]})"},
          {"b", R"({"children":[{"name":"X","children":[{"template":"a"}]}]})"}},
         "b.json: /children/0/children/0: placing \"a\" makes a cycle: a -> b -> a"},
        {"unknown template", {{"a", R"({"children":[{"template":"nope"}]})"}},
         "a.json: /children/0: places \"nope\", which names no template"},
        {"other keys", {{"a", R"({"children":[{"template":"a","components":[]}]})"}},
         "a.json: /children/0/components: a placed template takes only \"name\", \"active\" "
         "and \"position\", not \"components\""},
        {"as the root", {{"a", R"({"template":"b"})"}},
         "a.json: a template file describes its root object; it places other templates only "
         "as children"},
        {"bad override", {{"a", R"({"children":[{"template":"a","active":3}]})"}},
         "a.json: /children/0/active: expected a boolean"},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the names "a" and "b", so each needs an empty library.
        eng::TemplateLibrary fresh{types};
        // Stays empty when nothing throws, which then differs from the expected text and fails the
        // case.
        std::string got;
        try {
            for (const auto& [name, text] : c.files)
                fresh.loadText(name, text, std::string(name) + ".json");
            fresh.link();
        } catch (const eng::LoadError& e) {
            got = e.fault.text();
        }
        EXPECT_EQ(got, c.expected);
    }
}

}  // namespace
