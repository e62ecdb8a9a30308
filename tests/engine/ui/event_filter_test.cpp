// The event filter sees every scripted finger event with its own type, and an event it
// drops leaves the queue as it was.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/input.h"

namespace {

TEST(EventFilter, ScriptedFingersArriveWithTheirOwnTypes) {
    for (bool drop : {false, true}) {
        eng::Scene scene;
        scene.createObject("Canvas").addComponent<eng::Canvas>();
        auto& ui = scene.addSystem<eng::UISystem>(scene);
        auto& input = scene.addSystem<eng::InputSystem>(ui, eng::InputBindings{});
        std::vector<uint32_t> seen;
        input.setEventFilter([&](const SDL_Event& e, const std::string&) {
            seen.push_back(e.type);
            return !drop || e.type == SDL_FINGERDOWN;
        });
        input.pointerDown(1, {10, 10});
        input.pointerMove(1, {20, 10});
        input.pointerUp(1, {30, 10});
        EXPECT_EQ(seen, (std::vector<uint32_t>{SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}))
            << (drop ? "dropping" : "keeping");
        scene.frame(1.0f / 60);  // what was kept plays without fault
    }
}

}  // namespace
