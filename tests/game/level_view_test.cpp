// The battle view at the widest screens: while a level plays at 21:9, what the camera
// shows stays on the arena's floor, earth and backdrop (no edge of them comes into view).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/app.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/adventure.h"
#include "game/content.h"
#include "game/levels.h"
#include "game/services.h"
#include "progression/catalogue.h"
#include "tests/fixtures/temp_folder.h"

namespace {

struct Box {
    float left, right, bottom, top;
};

/// The world box a sprite of `w` x `h` pixels covers on `o` (its pivot at `pivot`).
Box covered(const eng::Object& o, int w, int h, eng::Vec2 pivot) {
    eng::Vec2 c[4];
    o.getComponent<eng::SpriteRenderer>()->worldCorners(w, h, pivot, c);
    Box b{c[0].x, c[0].x, c[0].y, c[0].y};
    for (const eng::Vec2& p : c) {
        b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y), b.top = std::max(b.top, p.y);
    }
    return b;
}

TEST(LevelView, AtTwentyOneByNineTheViewNeverPassesTheFloorEarthOrBackdrop) {
    eng::log::LogCapture quiet;
    fixtures::TempFolder data;
    ASSERT_TRUE(eng::setDataFolder(data.path()));
    GameContent content;
    ASSERT_EQ(content.load(contentFolder()), "");
    LevelTable table;
    ASSERT_EQ(readLevelTable(levelTableFile(contentFolder()), *content.catalogue,
                             *content.templates, table),
              "");
    eng::App app;
    const char* args[] = {"ragbrawl", "--headless", "--size", "1680x720"};
    ASSERT_LT(app.parse(4, args), 0);
    installServices(app, content);
    ASSERT_EQ(buildLevel(app, content, table, 1, true), "");
    constexpr float kAspect = 1680.0f / 720.0f;

    eng::Object* arena = app.scene().findPath("/Arena");
    ASSERT_NE(arena, nullptr);
    // The floor's tiles (256 x 64 pixels, hung from their top edge), the earth under them
    // and the backdrop (1920 x 1080), each centred unless said otherwise.
    float floorLeft = 1e9f, floorRight = -1e9f;
    for (eng::Object* tile : arena->find("Floor")->children())
        if (tile->name().starts_with("Tile")) {
            const Box b = covered(*tile, 256, 64, {0.5f, 0});
            floorLeft = std::min(floorLeft, b.left), floorRight = std::max(floorRight, b.right);
        }
    const Box earth = covered(*arena->find("Floor/Ground"), 512, 384, {0.5f, 0.5f});
    const Box back = covered(*arena->find("Background"), 1920, 1080, {0.5f, 0.5f});

    for (int frame = 0; frame < 60 * 25; ++frame) {
        app.scene().frame(1.0f / 60);
        const eng::Camera* cam = eng::Camera::main(app.scene());
        ASSERT_NE(cam, nullptr);
        const float halfH = cam->orthographicSize, halfW = halfH * kAspect;
        const Box view{cam->position().x - halfW, cam->position().x + halfW,
                       cam->position().y - halfH, cam->position().y + halfH};
        SCOPED_TRACE(frame);
        ASSERT_LE(view.right, floorRight) << "the ground reaches the right edge";
        ASSERT_GE(view.left, floorLeft);
        ASSERT_LE(view.right, earth.right);
        ASSERT_GE(view.bottom, earth.bottom) << "no backdrop below the ground";
        ASSERT_LE(view.right, back.right);
        ASSERT_GE(view.left, back.left);
        ASSERT_LE(view.top, back.top);
    }
    eng::resetDataFolder();
}

}  // namespace
