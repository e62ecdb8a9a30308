// A button call sent upwards reaches the nearest ancestor that answers it, wherever the
// button's screen was placed; a call nobody answers does nothing.
#include <gtest/gtest.h>

#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/types.h"

namespace {

// Clicks a button whose calls go upwards through its ancestors and counts which component
// answered. The menu text puts the button two levels below the root's Answers, with a screen
// between them that holds only Other. The template is loaded, linked and instantiated before the
// click, and a second Answers is then added to the screen to take over the call. The last test
// loads malformed calls and checks the fault.
struct Answers : eng::Component {
    ENG_COMPONENT(Answers)
  public:
    int homes = 0;
    float level = 0;
    void Home() { ++homes; }
    void Level(float v) { level = v; }
    static void describe(eng::TypeInfo<Answers>& t) {
        t.message("Home", &Answers::Home).message("Level", &Answers::Level);
    }
};

// Declares no messages, so the call must pass over an object that has a component but no answer to
// give.
struct Other : eng::Component {
    ENG_COMPONENT(Other)
  public:
    static void describe(eng::TypeInfo<Other>&) {}
};

// "Nobody" matches no declared message; the click must still succeed with it in the list.
const char* kMenu = R"({
  "name": "Menu", "components": [ { "type": "Answers" } ],
  "children": [ { "name": "Screen", "components": [ { "type": "Other" } ],
    "children": [ { "name": "Button", "components": [ { "type": "Button", "onClick": [
        { "message": "Home", "upwards": true },
        { "message": "Level", "upwards": true, "value": 4 },
        { "message": "Nobody", "upwards": true } ] } ] } ] } ]
})";

TEST(ButtonUpwards, ReachesTheNearestAncestorThatAnswers) {
    eng::TypeRegistry types;
    // Registers Button, which the text names, before the load.
    eng::registerPresentationTypes(types);
    types.add<Answers>().add<Other>();
    eng::TemplateLibrary lib{types};
    lib.loadText("menu", kMenu, "menu.json");
    lib.link();
    eng::Scene scene;
    eng::Object& menu = scene.instantiate(*lib.find("menu"));
    // The inner screen answers too once it has its own handler: the nearest one wins.
    eng::Object* screen = menu.find("Screen");
    auto* button = menu.find("Screen/Button")->getComponent<eng::Button>();
    ASSERT_TRUE(button->click());
    auto* top = menu.getComponent<Answers>();
    EXPECT_EQ(top->homes, 1);
    EXPECT_FLOAT_EQ(top->level, 4);
    // Added to the live tree with nothing reloaded, so the second click must look for its receiver
    // afresh.
    auto& nearer = screen->addComponent<Answers>();
    ASSERT_TRUE(button->click());
    EXPECT_EQ(nearer.homes, 1);
    // Still 1 from the first click: the call stops at the nearer answer and does not go on to the
    // root.
    EXPECT_EQ(top->homes, 1);
}

TEST(ButtonUpwards, ACallNamesATargetOrGoesUpwardsNotBoth) {
    eng::TypeRegistry types;
    eng::registerPresentationTypes(types);
    eng::TemplateLibrary lib{types};
    // The two wrong forms: neither a target nor upwards, and both at once.
    for (const char* call : {R"({"message": "Home"})",
                             R"({"message": "Home", "upwards": true, "target": "#"})"}) {
        SCOPED_TRACE(call);
        const std::string text = std::string(R"({"components": [{"type": "Button", "onClick": [)") +
                                 call + "]}]}";
        try {
            // The call's own text serves as the template name, which keeps the two loads distinct.
            lib.loadText(call, text, "b.json");
            // Reached only if loadText did not throw; without it the test would pass with the
            // fault missing.
            ADD_FAILURE() << "loaded";
        } catch (const eng::LoadError& e) {
            EXPECT_EQ(e.fault.text(), "b.json: /components/0/onClick/0: expected an object "
                                      "{\"target\" or \"upwards\", \"message\"[, \"value\"]}");
        }
    }
}

}  // namespace
