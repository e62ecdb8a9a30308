// Rebinding: a control takes a new key or pad button, keys are never shared, the player's
// changes travel as text over the shipped table, the next press can be captured, and the
// labels a button shows for its keys.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"

namespace {

// Changes which keys and pad buttons drive the controls, then checks the result in the table
// itself or by pressing keys through the input system. Each call of this helper loads a fresh copy
// of the shipped table, so a test can edit one copy and compare it with another. An edited copy
// takes effect once it is handed to setBindings(), while rebindNext() edits the table the input
// system already holds. Key and button events are pushed first and take effect in the next scene
// frame.
eng::InputBindings shipped() {
    eng::InputBindings b;
    std::string error;
    EXPECT_TRUE(eng::InputBindings::load(eng::kBindingFile, b, error)) << error;
    return b;
}

class RebindTest : public ::testing::Test {
  public:  // the cases' lambdas press through the fixture
    RebindTest() {
        scene.createObject("Canvas").addComponent<eng::Canvas>();
        ui = &scene.addSystem<eng::UISystem>(scene);
        input = &scene.addSystem<eng::InputSystem>(*ui, shipped());
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        input->push(e);
    }
    void padButton(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<uint8_t>(b);
        input->push(e);
    }
    /// The stick's reading while `k` is held for a frame.
    eng::Vec2 stickWith(SDL_Keycode k, const char* stick = "move") {
        key(k, true);
        scene.frame(1.0f / 60);
        // Read while the key is still down. The release then gets a frame of its own, so that the
        // next reading starts with the stick at rest.
        const eng::Vec2 v = input->stick(stick);
        key(k, false);
        scene.frame(1.0f / 60);
        return v;
    }
    eng::Scene scene;
    eng::UISystem* ui;
    eng::InputSystem* input;
};

TEST_F(RebindTest, AReboundKeyDrivesTheStickAndTheOldOnesNoLonger) {
    eng::InputBindings b = input->bindings();
    std::string holder;
    // Binding replaces the control's whole list of keys: D and the right arrow both drove this
    // direction, and after this only G does. The edit is made on a copy, so nothing plays
    // differently until setBindings().
    ASSERT_TRUE(b.bindKey("move.right", SDLK_g, holder));
    input->setBindings(b);
    EXPECT_EQ(stickWith(SDLK_g), (eng::Vec2{1, 0}));
    EXPECT_EQ(stickWith(SDLK_d), (eng::Vec2{0, 0}));
    EXPECT_EQ(stickWith(SDLK_RIGHT), (eng::Vec2{0, 0}));
    EXPECT_EQ(stickWith(SDLK_a), (eng::Vec2{-1, 0})) << "the other directions keep their keys";
}

TEST_F(RebindTest, AKeyAnotherControlHasIsRefusedAndNamesItsHolder) {
    const struct {
        const char* control;
        SDL_Keycode key;
        bool ok;
        const char* holder;
    } cases[] = {
        {"move.right", SDLK_l, false, "move2.right"},  // player 2's key on the same keyboard
        {"skill2", SDLK_SPACE, false, "skill"},        // and the other way round
        {"throw", SDLK_w, false, "move.up"},           // two controls of one player
        {"skill", SDLK_SPACE, true, ""},               // its own key again
        {"power1", SDLK_F5, true, ""},
        {"move2.up", SDLK_KP_8, true, ""},
        {"nothing", SDLK_z, false, ""},
        {"move.sideways", SDLK_z, false, ""},
    };
    for (const auto& c : cases) {
        eng::InputBindings b = shipped();
        // Starts with a leftover text to prove that bindKey clears it when no control holds the
        // key, on success as well as for an unknown control.
        std::string holder = "stale";
        EXPECT_EQ(b.bindKey(c.control, c.key, holder), c.ok) << c.control;
        EXPECT_EQ(holder, c.holder) << c.control;
        // The second test skips the unknown controls, whose refusal names no holder. For the
        // others the key must still belong to the control that had it.
        if (!c.ok && *c.holder) {
            EXPECT_EQ(b.controlOfKey(c.key), c.holder) << "nothing changed";
        }
        // keys() is dereferenced, so it is asked only for a control that was accepted and
        // therefore exists.
        if (c.ok) {
            EXPECT_EQ(*b.keys(c.control), std::vector<SDL_Keycode>{c.key});
        }
    }
}

TEST_F(RebindTest, PadButtonsRebindPerPadAndAreNotSharedOnOnePad) {
    eng::InputBindings b = shipped();
    std::string holder;
    EXPECT_FALSE(b.bindPadButton("skill", SDL_CONTROLLER_BUTTON_B, holder));
    EXPECT_EQ(holder, "throw");
    EXPECT_TRUE(b.bindPadButton("skill2", SDL_CONTROLLER_BUTTON_Y, holder))
        << "player 2's pad has its own buttons";
    EXPECT_TRUE(b.bindPadButton("skill", SDL_CONTROLLER_BUTTON_BACK, holder));
    EXPECT_FALSE(b.bindPadButton("move", SDL_CONTROLLER_BUTTON_A, holder)) << "a stick";

    input->setBindings(b);
    auto& o = scene.createObject("Skill", scene.findPath("/Canvas"));
    o.addComponent<eng::RectTransform>();
    o.addComponent<eng::Image>();
    auto& skill = o.addComponent<eng::Button>();
    skill.binding = "skill";
    // BACK took the place of A for this button, so A must add no click and BACK one.
    for (auto [button, clicks] : {std::pair{SDL_CONTROLLER_BUTTON_A, 0},
                                  std::pair{SDL_CONTROLLER_BUTTON_BACK, 1}}) {
        // clicks() keeps counting across the cases, so each case measures the difference. The
        // press and the release are both pushed before the frame, and a tap that short still
        // counts.
        const int before = skill.clicks();
        padButton(0, button, true);
        padButton(0, button, false);
        scene.frame(1.0f / 60);
        EXPECT_EQ(skill.clicks() - before, clicks) << SDL_GameControllerGetStringForButton(button);
    }
}

TEST_F(RebindTest, ThePlayersChangesTravelAsTextOverTheShippedTable) {
    eng::InputBindings changed = shipped();
    std::string holder, error;
    ASSERT_TRUE(changed.bindKey("move.up", SDLK_t, holder));
    ASSERT_TRUE(changed.bindPadButton("throw", SDL_CONTROLLER_BUTTON_GUIDE, holder));
    // The text holds just the entries that differ. Leaving out "skill" also rules out "skill2",
    // which contains it.
    const std::string text = changed.differencesFrom(shipped());
    EXPECT_EQ(text.find("skill"), std::string::npos) << "only what changed: " << text;

    eng::InputBindings restored = shipped();
    ASSERT_TRUE(restored.overlay(text, error)) << error;
    // Tables are compared through their written form: laying the differences over a fresh table
    // has to give back the edited one in full.
    EXPECT_EQ(restored.write(), changed.write());
    EXPECT_EQ(shipped().differencesFrom(shipped()), "{}");

    // A damaged or foreign text changes nothing; entries the table lacks are ignored.
    for (const char* bad : {"not json", R"({"sticks": {"move": {"up": ["NoSuchKey"]}}})", "[1]"}) {
        // The three texts fail at different depths: not JSON at all, sound JSON with an unknown
        // key name, and JSON that is a list. None may leave a half-applied change behind.
        eng::InputBindings b = shipped();
        EXPECT_FALSE(b.overlay(bad, error)) << bad;
        EXPECT_EQ(b.write(), shipped().write()) << bad;
    }
    eng::InputBindings b = shipped();
    EXPECT_TRUE(b.overlay(R"({"buttons": {"dance": {"keys": ["Z"]}}})", error));
    EXPECT_EQ(b.write(), shipped().write());
}

TEST_F(RebindTest, TheNextPressIsCapturedInsteadOfPlayed) {
    auto& o = scene.createObject("Skill", scene.findPath("/Canvas"));
    o.addComponent<eng::RectTransform>();
    o.addComponent<eng::Image>();
    auto& skill = o.addComponent<eng::Button>();
    skill.binding = "skill";
    std::vector<eng::InputSystem::Captured> taken;
    // The callback stores into a local by reference, so the press it waits for must arrive before
    // the test ends.
    input->captureNext([&](const eng::InputSystem::Captured& c) { taken.push_back(c); });
    EXPECT_TRUE(input->capturing());
    key(SDLK_SPACE, true);
    key(SDLK_SPACE, false);
    scene.frame(1.0f / 60);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].key, SDLK_SPACE);
    EXPECT_EQ(skill.clicks(), 0) << "the captured key plays nothing";
    EXPECT_FALSE(input->capturing()) << "one press only";

    input->captureNext([&](const eng::InputSystem::Captured& c) { taken.push_back(c); });
    padButton(7, SDL_CONTROLLER_BUTTON_Y, true);
    scene.frame(1.0f / 60);
    // ASSERT stops the test here if nothing was captured, since the next lines index the list.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].button, SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(taken[1].padSlot, 0) << "the first pad seen takes slot 0";

    key(SDLK_SPACE, true);
    scene.frame(1.0f / 60);
    EXPECT_EQ(skill.clicks(), 1) << "after the capture keys play again";
}

TEST_F(RebindTest, RebindingTakesTheNextPressAndSaysHowItEnded) {
    using Outcome = eng::InputSystem::Rebound::Outcome;
    // The cases run in order on one input system and what they bind stays bound. A press can end
    // four ways: Escape gives up, a key or button another control holds is refused and its holder
    // named, a pad button offered to a stick direction cannot be bound, and anything else here is
    // bound. The refused A leaves "throw" free to take BACK in the case after.
    const struct {
        const char* control;
        std::function<void(RebindTest&)> press;
        Outcome outcome;
        const char* holder;
        const char* pressed;
    } cases[] = {
        {"move.up", [](RebindTest& t) { t.key(SDLK_ESCAPE, true); }, Outcome::Cancelled, "", ""},
        {"move.up", [](RebindTest& t) { t.key(SDLK_k, true); }, Outcome::Taken, "move2.down", "K"},
        {"move.up",
         [](RebindTest& t) { t.padButton(0, SDL_CONTROLLER_BUTTON_A, true); },
         Outcome::Unbindable, "", "A"},
        {"throw",
         [](RebindTest& t) { t.padButton(0, SDL_CONTROLLER_BUTTON_A, true); },
         Outcome::Taken, "skill", "A"},
        {"throw",
         [](RebindTest& t) { t.padButton(0, SDL_CONTROLLER_BUTTON_BACK, true); },
         Outcome::Bound, "", "BACK"},
        {"move.up", [](RebindTest& t) { t.key(SDLK_t, true); }, Outcome::Bound, "", "T"},
    };
    for (const auto& c : cases) {
        // The callback holds a reference to this list, which lasts for one turn of the loop. The
        // frame below has to deliver the answer within that turn, and the ASSERT ends the test if
        // it did not.
        std::vector<eng::InputSystem::Rebound> heard;
        input->rebindNext(c.control, [&](const eng::InputSystem::Rebound& r) { heard.push_back(r); });
        c.press(*this);
        scene.frame(1.0f / 60);
        ASSERT_EQ(heard.size(), 1u) << c.pressed;
        EXPECT_EQ(heard[0].outcome, c.outcome) << c.pressed;
        EXPECT_EQ(heard[0].holder, c.holder) << c.pressed;
        EXPECT_EQ(heard[0].pressed, c.pressed);
        EXPECT_EQ(heard[0].control, c.control);
        // Every key and button is let go before the next case.
        for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_k, SDLK_t}) key(k, false);
        for (auto b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_BACK}) padButton(0, b, false);
        // Lets the releases through before the next case, which may press the same button again.
        scene.frame(1.0f / 60);
    }
    // The two bindings that succeeded are still in force after the loop: BACK for "throw" and T
    // for "move.up".
    EXPECT_EQ(input->bindings().padLabel("throw"), "BACK");
    EXPECT_EQ(stickWith(SDLK_t), (eng::Vec2{0, 1}));
    EXPECT_NE(input->changes(), "{}");
    // Drops the changes made by both successful cases, so the list of changes is empty again and W
    // pushes the stick up as shipped.
    input->restoreShipped();
    EXPECT_EQ(input->changes(), "{}");
    EXPECT_EQ(stickWith(SDLK_w), (eng::Vec2{0, 1}));
}

TEST_F(RebindTest, TheLastDeviceFollowsThePlayersHands) {
    // The order matters: the cases share one input system, and the last expects the Pointer left
    // by the mouse case, which a scripted press must not disturb.
    const struct {
        const char* what;
        std::function<void(RebindTest&)> act;
        eng::InputSystem::Device expected;
    } cases[] = {
        {"a key", [](RebindTest& t) { t.key(SDLK_q, true); }, eng::InputSystem::Device::Keyboard},
        {"a pad button", [](RebindTest& t) { t.padButton(1, SDL_CONTROLLER_BUTTON_A, true); },
         eng::InputSystem::Device::Pad},
        {"the mouse moving",
         [](RebindTest& t) {
             SDL_Event e{};
             e.type = SDL_MOUSEMOTION;
             t.input->push(e);
         },
         eng::InputSystem::Device::Pointer},
        {"a scripted press changes nothing", [](RebindTest& t) { t.input->press("skill"); },
         eng::InputSystem::Device::Pointer},
    };
    for (const auto& c : cases) {
        c.act(*this);
        scene.frame(1.0f / 60);
        EXPECT_EQ(input->lastDevice(), c.expected) << c.what;
    }
}

TEST(InputBindings, KeyAndPadLabelsAreShort) {
    const eng::InputBindings b = shipped();
    // A stick's label gives one key per direction in the order up, left, down, right, so "move2"
    // reads I J K L. "move" shows its arrows although W, A and D drive it as well. A control
    // without keys and an unknown name both give an empty label.
    const struct {
        const char* name;
        const char* label;
    } cases[] = {
        {"skill", "Space"},
        {"throw", "E"},
        {"move", "\u2191 \u2190 \u2193 \u2192"},
        {"move2", "I J K L"},
        {"move.left", "\u2190"},
        {"pause2", ""},  // pad only
        {"nothing", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(b.keyLabel(c.name), c.label) << c.name;
    const struct {
        const char* action;
        // Pad labels work for buttons; a stick such as "move" gives an empty one, as does an
        // unknown name.
        const char* label;
    } pads[] = {{"skill", "A"}, {"power3", "LB"}, {"pause2", "START"}, {"move", ""}, {"nothing", ""}};
    for (const auto& c : pads) EXPECT_EQ(b.padLabel(c.action), c.label) << c.action;
}

}  // namespace
