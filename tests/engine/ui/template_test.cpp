// Presentation components written in templates: every field reads, copies point into the
// copy, and a bad value is an error naming the file and the path.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/types.h"

namespace {

// This component exists for the test alone. Its two public fields record what the button's calls
// did, so the test can tell whether a call reached the copy or the template.
struct Menu : eng::Component {
    ENG_COMPONENT(Menu)
  public:
    int homes = 0;
    float level = 0;
    void Home() { ++homes; }
    void Level(float v) { level = v; }
    // The strings given here are the names that the "message" entries of onClick use. Home takes
    // no argument, while Level takes the float written as "value".
    static void describe(eng::TypeInfo<Menu>& t) {
        t.message("Home", &Menu::Home).message("Level", &Menu::Level);
    }
};

// A "#" alone refers to the root, which carries Menu, and "#Stick/Knob" is a path that starts at
// the root. The fillAmount of 1.7 is out of range on purpose, and the button starts out not
// interactable.
const char* kHud = R"({
  "name": "Hud",
  "components": [ { "type": "Menu" }, { "type": "Canvas", "match": 0.5 } ],
  "children": [
    { "name": "Home", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
          "anchoredPosition": [20, -20], "sizeDelta": [120, 60] },
        { "type": "Image", "sprite": "ui/button", "imageType": "filled",
          "fillMethod": "radial360", "fillOrigin": 2, "fillAmount": 1.7, "color": [255, 0, 0, 0.5] },
        { "type": "Button", "binding": "pause", "interactable": false,
          "onClick": [ { "target": "#", "message": "Home" },
                       { "target": "#", "message": "Level", "value": 3 } ] } ] },
    { "name": "Stick", "components": [
        { "type": "RectTransform" }, { "type": "Image" },
        { "type": "Joystick", "handle": "#Stick/Knob", "binding": "move" } ],
      "children": [ { "name": "Knob", "components": [ { "type": "RectTransform" } ] } ] },
    { "name": "Bar", "components": [
        { "type": "RectTransform" },
        { "type": "Slider", "maxValue": 200, "value": 150, "fillRect": "#Bar/Fill" } ],
      "children": [ { "name": "Fill", "components": [ { "type": "RectTransform" } ] } ] },
    { "name": "Follow", "components": [
        { "type": "FollowCamera", "smoothing": 0.5,
          "targets": [ { "target": "#Stick", "weight": 2, "radius": 1.5 } ] },
        { "type": "CameraNoise", "amplitudeGain": 0 } ] }
  ]
})";

TEST(PresentationTemplates, LoadAndCopyWithReferencesIntoTheCopy) {
    eng::TypeRegistry types;
    eng::registerPresentationTypes(types);
    // Menu is local to this test, so registerPresentationTypes cannot bring it in. It must be
    // registered before the text that uses it is loaded.
    types.add<Menu>();
    eng::TemplateLibrary lib(types);
    lib.loadText("hud", kHud, "hud.json");
    lib.link();
    eng::Scene scene;
    auto& hud = scene.instantiate(*lib.find("hud"));

    auto* img = hud.find("Home")->getComponent<eng::Image>();
    EXPECT_EQ(img->imageType, eng::Image::Type::Filled);
    EXPECT_EQ(img->fillMethod, eng::Image::FillMethod::Radial360);
    // The text asks for 1.7, and the reader must bring that down to the upper limit of 1 instead
    // of storing it.
    EXPECT_EQ(img->fillAmount(), 1) << "clamped";
    EXPECT_EQ(img->color, (eng::Color{255, 0, 0, 0.5f}));

    auto* button = hud.find("Home")->getComponent<eng::Button>();
    EXPECT_FALSE(button->interactable);
    // The template switched the button off, which the line above confirms. It is switched on here
    // so that click() has calls to send.
    button->interactable = true;
    ASSERT_TRUE(button->click());
    auto* menu = hud.getComponent<Menu>();
    EXPECT_EQ(menu->homes, 1) << "the call reaches the copy, not the template";
    // One click sends both entries of onClick: Home adds one to homes, and Level receives the 3
    // from the text.
    EXPECT_EQ(menu->level, 3);
    // The template has a Menu of its own, and its count must stay at 0 after a click in the copy.
    EXPECT_EQ(lib.find("hud")->getComponent<Menu>()->homes, 0);

    auto* stick = hud.find("Stick")->getComponent<eng::Joystick>();
    // The expected pointer is looked up from the copied root, so a handle still pointing at the
    // template's knob would fail here.
    EXPECT_EQ(stick->handle.get(), hud.find("Stick/Knob")->getComponent<eng::RectTransform>());
    EXPECT_EQ(stick->binding, "move");
    auto* slider = hud.find("Bar")->getComponent<eng::Slider>();
    EXPECT_EQ(slider->value(), 150);
    EXPECT_EQ(slider->fillRect.get(), hud.find("Bar/Fill")->getComponent<eng::RectTransform>());
    auto* follow = hud.find("Follow")->getComponent<eng::FollowCamera>();
    ASSERT_EQ(follow->targets.size(), 1u);
    // Unlike handle and fillRect, which resolve to a component on the named object, a camera
    // target is the object itself.
    EXPECT_EQ(follow->targets[0].target.get(), hud.find("Stick"));
    EXPECT_EQ(follow->targets[0].weight, 2);
    // CameraNoise sits on the same object as FollowCamera and must be found there even though its
    // amplitudeGain is 0.
    EXPECT_TRUE(follow->noise());
}

// Each text is broken in one place, and loadText itself has to throw, since link() is not called
// here.
TEST(PresentationTemplates, BadValuesNameTheirPlace) {
    eng::TypeRegistry types;
    eng::registerPresentationTypes(types);
    struct Case {
        const char* json;
        // This is a piece of text that must appear in the error message, not the whole message.
        const char* error;
    };
    const Case cases[] = {
        {R"({"name": "A", "components": [{"type": "Image", "imageType": "tiled"}]})",
         "unknown value \"tiled\""},
        {R"({"name": "A", "components": [{"type": "Button", "onClick": [{"message": "Home"}]}]})",
         "onClick"},
        {R"({"name": "A", "components": [{"type": "SpriteRenderer", "region": [0, 0, 10]}]})",
         "region"},
        {R"({"name": "A", "components": [{"type": "Animator", "flags": [{"name": "open",
            "property": "wobble"}]}]})",
         "wobble"},
    };
    for (const Case& c : cases) {
        // A fresh library for each case keeps the loads of "a" independent of one another.
        eng::TemplateLibrary lib(types);
        try {
            lib.loadText("a", c.json, "a.json");
            // ADD_FAILURE records the failure and goes on, so the remaining cases are still tried.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const eng::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("a.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
