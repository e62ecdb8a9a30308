// Pointer routing, button listeners, joysticks driven by pointers, keys and pads, and the
// binding table.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/joystick.h"

namespace {

// Presses buttons and pushes joysticks, and checks the clicks and directions that come out. Input
// takes two routes: calls on the UI system, whose effect the tests read at once, and events handed
// to the input system, which the tests read after running a scene frame. The fixture sets up both
// systems over one canvas with the shipped binding table. Receiver stands in for a game component:
// a button's template calls reach it by message name, and its fields record what arrived.
struct Receiver : eng::Component {
    ENG_COMPONENT(Receiver)
  public:
    int homes = 0;
    float last = 0;
    void Home() { ++homes; }
    void Set(float v) { last = v; }
    // The strings registered here are the names the onClick entries use, so the two must stay the
    // same.
    static void describe(eng::TypeInfo<Receiver>& t) {
        t.message("Home", &Receiver::Home).message("Set", &Receiver::Set);
    }
};

/// A reference-size screen (one pixel per canvas unit; canvas centre at (960, 540)).
class PointerTest : public ::testing::Test {
  protected:
    // The input system takes the UI system and the table, so both must be ready before it is
    // added. A failed load is reported with EXPECT because ASSERT cannot return from a
    // constructor.
    PointerTest() {
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<eng::Canvas>();
        ui = &scene.addSystem<eng::UISystem>(scene);
        std::string error;
        EXPECT_TRUE(eng::InputBindings::load(eng::kBindingFile, bindings, error)) << error;
        input = &scene.addSystem<eng::InputSystem>(*ui, bindings);
    }
    // The position counts from the canvas centre with y up: {-600, -200} lands at screen (360,
    // 740). The image is what makes the control's area catch presses.
    template <class T = eng::Button>
    T& control(const char* name, eng::Vec2 pos, eng::Vec2 size, eng::Object* parent = nullptr) {
        auto& o = scene.createObject(name, parent ? parent : canvas);
        auto& r = o.addComponent<eng::RectTransform>();
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        o.addComponent<eng::Image>();
        return o.addComponent<T>();
    }
    void click(eng::Vec2 at, int64_t id = -1) {
        ui->pointerDown(id, at);
        ui->pointerUp(id, at);
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        input->push(e);
    }
    void padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int16_t value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<uint8_t>(axis);
        e.caxis.value = value;
        input->push(e);
    }
    void frame() { scene.frame(1.0f / 60); }

    eng::Scene scene;
    eng::Object* canvas;
    eng::UISystem* ui;
    eng::InputBindings bindings;
    eng::InputSystem* input;
};

TEST_F(PointerTest, APressReachesTheTopMostInteractableControlOnly) {
    struct Case {
        const char* what;
        std::function<void(eng::Button& top, eng::Object& cover)> setup;
        int bottomClicks, topClicks;
    };
    const Case cases[] = {
        {"both interactable: the later one is on top", [](auto&, auto&) {}, 0, 1},
        {"top not interactable", [](auto& t, auto&) { t.interactable = false; }, 1, 0},
        {"top disabled", [](auto& t, auto&) { t.setEnabled(false); }, 1, 0},
        {"top hidden", [](auto& t, auto&) { t.object().setActive(false); }, 1, 0},
        {"a plain picture over both catches it", [](auto&, auto& cover) { cover.setActive(true); },
         0, 0},
        {"a picture that lets presses through",
         [](auto&, auto& cover) {
             cover.setActive(true);
             // The parameter is auto&, which makes its type dependent, so the member template call
             // needs the template keyword.
             cover.template getComponent<eng::Image>()->raycastTarget = false;
         },
         0, 1},
    };
    for (const Case& c : cases) {
        // The children are copied first because destroying objects while walking the live list
        // could change it underfoot. Destruction takes effect at the end of a frame, so one is run
        // before the next case builds its buttons.
        for (eng::Object* o :
             std::vector<eng::Object*>(canvas->children().begin(), canvas->children().end()))
            scene.destroy(*o);
        frame();
        auto& bottom = control("Bottom", {0, 0}, {200, 100});
        auto& top = control("Top", {50, 0}, {200, 100});
        // The top button's icon, a picture of its own: a press on it belongs to the button.
        auto& icon = scene.createObject("Icon", &top.object());
        icon.addComponent<eng::RectTransform>().sizeDelta = {20, 20};
        icon.addComponent<eng::Image>();
        auto& cover = scene.createObject("Cover", canvas);
        cover.addComponent<eng::RectTransform>().sizeDelta = {1000, 1000};
        cover.addComponent<eng::Image>();
        cover.setActive(false);
        c.setup(top, cover);
        // Bottom spans x 860..1060 and Top 910..1110, so 1010 is inside both and at the centre of
        // Top's icon. Cover is created last and so lies above the two buttons once it is active.
        click({1010, 540});  // inside both, on the icon
        EXPECT_EQ(bottom.clicks(), c.bottomClicks) << c.what;
        EXPECT_EQ(top.clicks(), c.topClicks) << c.what;
    }
}

TEST_F(PointerTest, AClickNeedsPressAndReleaseOverTheButton) {
    auto& b = control("B", {0, 0}, {200, 100});
    ui->pointerDown(-1, {960, 540});
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.getComponent<eng::Image>()->drawnColor(), b.pressedColor);
    ui->pointerUp(-1, {1300, 540});
    EXPECT_EQ(b.clicks(), 0) << "released outside";
    // The pressed look shows in drawnColor() alone, so nothing has to be restored in color
    // afterwards.
    EXPECT_EQ(b.getComponent<eng::Image>()->color, eng::Color::white()) << "its own colour kept";
    ui->pointerDown(-1, {1300, 540});
    ui->pointerUp(-1, {960, 540});
    EXPECT_EQ(b.clicks(), 0) << "pressed outside";
    ui->pointerDown(-1, {960, 540});
    // Leaving the button while held does not cancel the press; what counts is where the pointer
    // goes down and where it comes up.
    ui->pointerMove(-1, {1300, 540});
    ui->pointerUp(-1, {1000, 540});
    EXPECT_EQ(b.clicks(), 1) << "dragged out and back";
    b.interactable = false;
    // interactable is a plain field, so a layout pass is run before the disabled colour is looked
    // for.
    ui->layout();
    EXPECT_EQ(b.getComponent<eng::Image>()->drawnColor(), b.disabledColor);
}

TEST_F(PointerTest, ListenersAreRemovedAndAddedAtRunTime) {
    auto& b = control("B", {0, 0}, {200, 100});
    auto& target = scene.createObject("Menu").addComponent<Receiver>();
    b.onClick.push_back({eng::Ref<eng::Object>(target.object()), "Home"});
    b.onClick.push_back({eng::Ref<eng::Object>(target.object()), "Set", true, 7});
    std::vector<std::string> heard;
    const int a = b.addListener([&] { heard.push_back("a"); });
    // Declared ahead of the listener that captures it by reference, because the id is known only
    // once the third listener has been added. By the time of the click it holds that id.
    int c = 0;
    b.addListener([&] {
        heard.push_back("b");
        b.removeListener(c);  // removed by an earlier listener of the same click
        b.addListener([&] { heard.push_back("late"); });
    });
    c = b.addListener([&] { heard.push_back("c"); });
    click({960, 540});
    // A listener removed during a click no longer runs in it, and one added during a click waits
    // for the next, so neither "c" nor "late" is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(target.homes, 1);
    EXPECT_EQ(target.last, 7);

    heard.clear();
    b.removeListener(a);
    b.removeListener(a);  // twice is harmless
    b.addListener([&] { heard.push_back("a again"); });
    click({960, 540});
    // Listeners run in the order they were added, and "late" was added during the first click,
    // before "a again". The second "late", added by this click, is not heard yet.
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "late", "a again"}));

    heard.clear();
    b.removeAllListeners();
    click({960, 540});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(target.homes, 3) << "the template's calls stay";
}

TEST_F(PointerTest, JoysticksFollowPointersKeysAndPads) {
    auto& left = control<eng::Joystick>("Left", {-600, -200}, {200, 200});
    auto& right = control<eng::Joystick>("Right", {600, -200}, {200, 200});
    auto& knob = scene.createObject("Knob", &left.object()).addComponent<eng::RectTransform>();
    left.handle = &knob;
    left.binding = "move";
    right.binding = "move2";
    // Centres on screen: left (360, 740), right (1560, 740); half size 100.
    struct Case {
        const char* what;
        eng::Vec2 at;
        eng::Vec2 want;
    };
    // The direction is the offset from the centre over the half size, with y flipped: 50 / 100
    // gives 0.5. An offset longer than the half size keeps its angle: (300, 400) has length 500
    // and gives (0.6, 0.8).
    const Case cases[] = {
        {"right half way", {410, 740}, {0.5f, 0}},
        {"up (screen y runs down)", {360, 690}, {0, 0.5f}},
        {"far outside: unit length", {360 + 300, 740 - 400}, {0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        ui->pointerDown(7, {360, 740});
        ui->pointerMove(7, c.at);
        EXPECT_NEAR(left.horizontal(), c.want.x, 1e-4) << c.what;
        EXPECT_NEAR(left.vertical(), c.want.y, 1e-4) << c.what;
        ui->pointerUp(7, c.at);
        EXPECT_EQ(left.direction(), (eng::Vec2{0, 0})) << "springs back";
    }
    ui->pointerDown(1, {360, 740});
    ui->pointerMove(1, {410, 740});
    // The knob moves in canvas units: a direction of 0.5 times the half size of 100.
    EXPECT_EQ(knob.anchoredPosition, (eng::Vec2{50, 0}));
    ui->pointerUp(1, {410, 740});

    // Two fingers, two sticks, through the input layer's finger events.
    input->pointerDown(1, {360, 740});
    input->pointerDown(2, {1560, 740});
    input->pointerMove(1, {360 - 100, 740});
    input->pointerMove(2, {1560, 740 + 100});
    frame();
    EXPECT_EQ(left.direction(), (eng::Vec2{-1, 0}));
    EXPECT_EQ(right.direction(), (eng::Vec2{0, -1}));
    input->pointerUp(1, {0, 0});
    input->pointerUp(2, {0, 0});
    frame();

    // Keys: W and D for the first stick, J for the second.
    key(SDLK_w, true);
    key(SDLK_d, true);
    key(SDLK_j, true);
    frame();
    // Unlike a pointer, two keys together are not cut to unit length; each axis reaches 1 by
    // itself.
    EXPECT_EQ(left.direction(), (eng::Vec2{1, 1}));
    EXPECT_EQ(right.direction(), (eng::Vec2{-1, 0}));
    key(SDLK_w, false);
    key(SDLK_d, false);
    key(SDLK_j, false);
    frame();
    EXPECT_EQ(left.direction(), (eng::Vec2{0, 0}));

    // Pads take slots in the order they are first heard from: pad 40 drives the first
    // stick, pad 41 the second. Pads report down as positive.
    padAxis(40, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    padAxis(41, SDL_CONTROLLER_AXIS_LEFTY, 16384);
    frame();
    EXPECT_NEAR(left.horizontal(), 1, 1e-4);
    // 16384 of 32767 is about 0.50002, hence the wider tolerance.
    EXPECT_NEAR(right.vertical(), -0.5f, 1e-3);
    padAxis(40, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    frame();
    EXPECT_EQ(left.direction(), (eng::Vec2{0, 0}));

    // Scripted axes hold while no device pushes the stick.
    left.setAxes(0.3f, -2);
    frame();
    // Scripted axes are clamped one by one to -1..1, so -2 becomes -1 while 0.3 stays.
    EXPECT_EQ(left.direction(), (eng::Vec2{0.3f, -1}));
}

TEST_F(PointerTest, BoundKeysAndScriptedPressesClickButtons) {
    auto& skill = control("Skill", {0, 0}, {100, 100});
    skill.binding = "skill";
    auto& pause = control("Pause", {300, 0}, {100, 100});
    pause.binding = "pause";
    key(SDLK_SPACE, true);
    frame();
    EXPECT_EQ(skill.clicks(), 1);
    EXPECT_TRUE(input->held("skill"));
    EXPECT_TRUE(input->wentDown("skill"));
    frame();
    EXPECT_EQ(skill.clicks(), 1) << "holding the key is one click";
    // held() lasts as long as the key is down, while wentDown() is true just for the frame in
    // which the press arrived.
    EXPECT_FALSE(input->wentDown("skill"));
    key(SDLK_SPACE, false);
    input->press("pause");
    frame();
    EXPECT_EQ(pause.clicks(), 1);
    EXPECT_FALSE(input->held("skill"));
    pause.object().setActive(false);
    input->press("pause");
    frame();
    EXPECT_EQ(pause.clicks(), 1) << "a hidden button is not clicked";
}

TEST_F(PointerTest, MouseClicksCountOnceEvenWhenATouchAlsoSendsThem) {
    auto& b = control("B", {0, 0}, {200, 100});
    auto mouse = [&](uint32_t type, uint32_t which) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 960;
        e.button.y = 540;
        input->push(e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 0);
    mouse(SDL_MOUSEBUTTONUP, 0);
    frame();
    EXPECT_EQ(b.clicks(), 1);
    // A tap arrives as finger events and again as mouse events marked as coming from touch.
    input->pointerDown(3, {960, 540});
    input->pointerUp(3, {960, 540});
    mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID);
    frame();
    // The tap adds one click. Had the mouse copies been counted too, this would be 3.
    EXPECT_EQ(b.clicks(), 2);
}

TEST(InputBindings, TheTableIsCheckedStrictly) {
    eng::InputBindings b;
    std::string error;
    ASSERT_TRUE(eng::InputBindings::load(eng::kBindingFile, b, error)) << error;
    for (const char* s : {"move", "move2"}) EXPECT_TRUE(b.sticks.count(s)) << s;
    for (const char* a : {"skill", "throw", "power1", "power2", "power3", "power4", "pause"})
        EXPECT_TRUE(b.actions.count(a)) << a;
    struct Case {
        const char* text;
        const char* error;
    };
    // The expected text is a part of the message, made of the path to the offending entry and the
    // start of the reason. A wrong key name, a wrong type and a negative slot each make the whole
    // parse fail.
    const Case cases[] = {
        {R"({"sticks": {"move": {"up": ["NoSuchKey"]}}})", "t.json: /sticks/move/up: unknown key"},
        {R"({"buttons": {"skill": {"padButtons": ["z"]}}})",
         "/buttons/skill/padButtons: unknown pad"},
        {R"({"buttons": {"skill": {"keys": "Space"}}})", "/buttons/skill/keys: expected a list"},
        {R"({"sticks": {"move": {"pad": -1}}})", "/sticks/move/pad: expected a pad slot"},
        {R"([1, 2])", "t.json: not a JSON object"},
    };
    for (const Case& c : cases) {
        eng::InputBindings out;
        EXPECT_FALSE(eng::InputBindings::parse(c.text, "t.json", out, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
