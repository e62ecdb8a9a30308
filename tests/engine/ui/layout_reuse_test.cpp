// The frame's start reuses the layout made when the previous frame was drawn, unless the
// tree changed shape since: a control made, hidden or destroyed between frames must be
// seen by the bound keys of the very next frame.
#include <gtest/gtest.h>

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
        input = &scene.addSystem<eng::InputSystem>(scene, *ui, bindings);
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

}  // namespace
