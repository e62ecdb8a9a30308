// The frame's start reuses the layout made when the previous frame was drawn, unless the
// tree changed shape since: a control made, hidden or destroyed between frames must be
// seen by the bound keys of the very next frame. Every layout keeps the lists of what it
// lays out from the one before until the tree changes: each change below must show in the
// very next layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"

namespace {

class LayoutReuse : public ::testing::Test {
  protected:
    LayoutReuse() {
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<eng::Canvas>();
        render = &scene.addSystem<eng::RenderSystem>(scene, *renderer, "/nonexistent");
        ui = &scene.addSystem<eng::UISystem>(scene, render);
        std::string error;
        EXPECT_TRUE(eng::InputBindings::load(eng::kBindingFile, bindings, error)) << error;
        input = &scene.addSystem<eng::InputSystem>(*ui, bindings);
    }
    eng::Button& button(const char* name, const char* action, int& clicks) {
        auto& o = scene.createObject(name, canvas);
        o.addComponent<eng::RectTransform>().sizeDelta = {100, 100};
        o.addComponent<eng::Image>();
        auto& b = o.addComponent<eng::Button>();
        b.binding = action;
        b.addListener([&clicks] { ++clicks; });
        return b;
    }
    /// One drawn frame in which `action` is pressed.
    void pressIn(const char* action) {
        input->press(action);
        scene.frame(1.0f / 60);
    }

    std::unique_ptr<eng::Renderer> renderer = eng::makeNullRenderer();
    eng::Scene scene;
    eng::Object* canvas = nullptr;
    eng::RenderSystem* render = nullptr;
    eng::UISystem* ui = nullptr;
    eng::InputBindings bindings;
    eng::InputSystem* input = nullptr;
};

TEST_F(LayoutReuse, ControlsChangedBetweenFramesAnswerTheirKeysAtOnce) {
    int first = 0, second = 0;
    eng::Button& a = button("A", "jump", first);
    scene.frame(1.0f / 60);  // drawn: the layout the next frame may reuse
    pressIn("jump");
    EXPECT_EQ(first, 1) << "nothing changed: the drawn layout serves";

    button("B", "skill", second);  // made between frames
    pressIn("skill");
    EXPECT_EQ(second, 1);

    a.object().setActive(false);  // hidden between frames
    pressIn("jump");
    EXPECT_EQ(first, 1);
    a.object().setActive(true);
    pressIn("jump");
    EXPECT_EQ(first, 2);

    a.setEnabled(false);
    pressIn("jump");
    EXPECT_EQ(first, 2) << "a disabled button is no control";
    a.setEnabled(true);

    scene.destroy(a.object());
    scene.frame(1.0f / 60);  // gone at the end of this frame
    pressIn("jump");         // must not reach the destroyed button
    EXPECT_EQ(first, 2);
    pressIn("skill");
    EXPECT_EQ(second, 2);
}

/// A canvas with a panel holding a picture, a bare box, a button without a picture of its
/// own and, on a second canvas drawn above, a button with one.
struct Tree {
    Tree() {
        ui = &scene.addSystem<eng::UISystem>(scene);
        auto& c = scene.createObject("Canvas");
        c.addComponent<eng::Canvas>();
        canvas = &c;
        panel = &rect(c, "Panel", {100, 0}, {400, 400});
        child = &rect(*panel, "Child", {0, 0}, {100, 100});
        picture = &child->addComponent<eng::Image>();
        box = &rect(c, "Box", {-300, 0}, {200, 200});
        bare = &rect(c, "Bare", {0, -300}, {100, 100}).addComponent<eng::Button>();
        auto& c2 = scene.createObject("Canvas2");
        upper = &c2.addComponent<eng::Canvas>();
        upper->sortingOrder = 1;
        eng::Object& b = rect(c2, "Pictured", {0, 300}, {100, 100});
        upperPicture = &b.addComponent<eng::Image>();
        pictured = &b.addComponent<eng::Button>();
    }
    eng::Object& rect(eng::Object& parent, const char* name, eng::Vec2 at, eng::Vec2 size) {
        eng::Object& o = scene.createObject(name, &parent);
        auto& r = o.addComponent<eng::RectTransform>();
        r.anchoredPosition = at;
        r.sizeDelta = size;
        return o;
    }
    /// The centre of the object's rectangle on the 1920 x 1080 screen, as last laid out.
    static eng::Vec2 centre(const eng::Object& o) {
        return o.getComponent<eng::RectTransform>()->toScreen().apply({0, 0});
    }
    eng::Scene scene;
    eng::UISystem* ui = nullptr;
    eng::Object *canvas = nullptr, *panel = nullptr, *child = nullptr, *box = nullptr;
    eng::Image *picture = nullptr, *upperPicture = nullptr;
    eng::Button *bare = nullptr, *pictured = nullptr;
    eng::Canvas* upper = nullptr;
};

TEST(LayoutLists, EveryChangeShowsInTheNextLayout) {
    const eng::Color disabled = eng::Button{}.disabledColor;
    auto tinted = [&](const eng::Graphic& g) {
        const eng::Color c = g.drawnColor();
        return c.r == disabled.r && c.g == disabled.g && c.b == disabled.b && c.a == disabled.a;
    };
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        std::function<void(Tree&)> check;
    };
    const Case cases[] = {
        {"a rectangle moved by its fields",
         [](Tree& t) { t.child->getComponent<eng::RectTransform>()->anchoredPosition = {50, 0}; },
         [](Tree& t) { EXPECT_EQ(Tree::centre(*t.child).x, 960 + 100 + 50); }},
        {"its parent turned and scaled",
         [](Tree& t) {
             t.child->getComponent<eng::RectTransform>()->anchoredPosition = {50, 0};
             t.panel->transform().setLocalEulerAngles({0, 0, 90});
             t.panel->transform().setLocalScale({2, 2, 1});
         },
         [](Tree& t) {
             EXPECT_NEAR(Tree::centre(*t.child).x, 1060, 1e-3);
             EXPECT_NEAR(Tree::centre(*t.child).y, 540 - 100, 1e-3);
         }},
        {"moved under another parent",
         [](Tree& t) { t.child->setParent(t.box, false); },
         [](Tree& t) { EXPECT_EQ(Tree::centre(*t.child).x, 960 - 300); }},
        {"its parent hidden",
         [](Tree& t) { t.panel->setActive(false); },
         [](Tree& t) { EXPECT_EQ(t.ui->elementCount(), 1); }},
        {"its picture disabled",
         [](Tree& t) { t.picture->setEnabled(false); },
         [](Tree& t) { EXPECT_EQ(t.ui->elementCount(), 1); }},
        {"its picture destroyed",
         [](Tree& t) {
             t.scene.destroy(*t.picture);
             t.scene.frame(1.0f / 60);  // the destroy takes effect at the frame's end
         },
         [](Tree& t) { EXPECT_EQ(t.ui->elementCount(), 1); }},
        {"a picture added to a button",
         [](Tree& t) {
             t.bare->interactable = false;
             t.bare->object().addComponent<eng::Image>();
         },
         [&](Tree& t) {
             EXPECT_EQ(t.ui->elementCount(), 3);
             EXPECT_TRUE(tinted(*t.bare->getComponent<eng::Image>()));
         }},
        {"a button pointed at another picture",
         [](Tree& t) {
             t.bare->interactable = false;
             t.bare->targetGraphic = t.picture;
         },
         [&](Tree& t) { EXPECT_TRUE(tinted(*t.picture)); }},
        {"a button made not interactable",
         [](Tree& t) { t.pictured->interactable = false; },
         [&](Tree& t) { EXPECT_TRUE(tinted(*t.upperPicture)); }},
        {"the canvases' order swapped",
         [](Tree& t) { t.upper->sortingOrder = -1; },
         [](Tree& t) {
             ASSERT_EQ(t.ui->controls().size(), 2u);
             EXPECT_EQ(t.ui->controls()[0], t.pictured);
         }},
        {"a canvas hidden",
         [](Tree& t) { t.upper->object().setActive(false); },
         [](Tree& t) {
             ASSERT_EQ(t.ui->controls().size(), 1u);
             EXPECT_EQ(t.ui->controls()[0], t.bare);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        t.ui->layout();
        ASSERT_EQ(t.ui->elementCount(), 2);
        ASSERT_EQ(t.ui->controls().size(), 2u);
        EXPECT_EQ(t.ui->controls()[0], t.bare);
        EXPECT_EQ(Tree::centre(*t.child).x, 960 + 100);
        EXPECT_FALSE(tinted(*t.picture));
        c.change(t);
        t.ui->layout();
        c.check(t);
    }
}

}  // namespace
