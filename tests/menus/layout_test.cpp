// The home layout by screen size: the phone corrections at their exact sizes, nothing
// changed at any other size, and every home panel inside the screen and clear of the
// others at the usual shapes.
#include <optional>

#include "engine/ui/rect_transform.h"
#include "menu_fixture.h"

namespace menus_test {
namespace {

const std::string kLeft = kHome + "LeftDock/LeftHome";
const std::string kRight = kHome + "RightDock/RightHome";
const std::string kStore = "Canvas/HomeMenuUI/MainScreenUI/Store";

struct Corrected {
    eng::Size screen;
    eng::Vec2 left, right;
    float rightScale, storeScale;
    eng::Vec2 store;
};

// The authored layout: the columns centred in their docks, the store unscaled at (0, 0).
constexpr eng::Vec2 kAuthored{0, 0};

TEST_F(GameScene, PhoneCorrectionsApplyAtTheirExactSizesOnly) {
    const Corrected cases[] = {
        {{1920, 1080}, {50, -48}, kAuthored, 1, 0.95f, kAuthored},
        {{1600, 720}, {-28, 8}, {100, 8}, 0.85f, 0.85f, {0, 10}},  // the second entry wins
        {{2160, 1080}, {10, -24}, {85, 0}, 0.9f, 0.9f, kAuthored},
        {{800, 480}, {69, -56}, {0, -12}, 0.95f, 1, kAuthored},
        {{1920, 1200}, kAuthored, kAuthored, 1, 1, kAuthored},  // not listed
        {{1080, 1920}, kAuthored, kAuthored, 1, 1, kAuthored},  // a listed size turned upright
        {{1280, 720}, kAuthored, kAuthored, 1, 0.96f, kAuthored},
    };
    for (const Corrected& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        open(c.screen);
        auto rect = [&](const std::string& path) { return at(path)->getComponent<eng::RectTransform>(); };
        EXPECT_EQ(rect(kLeft)->anchoredPosition, c.left);
        EXPECT_EQ(rect(kRight)->anchoredPosition, c.right);
        EXPECT_FLOAT_EQ(rect(kRight)->scale().x, c.rightScale);
        EXPECT_FLOAT_EQ(rect(kLeft)->scale().x, 1);
        EXPECT_FLOAT_EQ(rect(kStore)->scale().x, c.storeScale);
        EXPECT_EQ(rect(kStore)->anchoredPosition, c.store);
    }
}

struct Box {
    float x0, y0, x1, y1;
    bool inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// Where a rectangle landed on the screen, in pixels.
Box onScreen(const eng::RectTransform& r) {
    const eng::Vec2 a = r.toScreen().apply(r.rectMin()), b = r.toScreen().apply(r.rectMax());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

TEST_F(GameScene, HomePanelsStayOnTheScreenAndApartAtEveryShape) {
    const eng::Size sizes[] = {{1280, 720}, {1024, 768}, {1600, 720}, {1680, 720}, {2560, 1080},
                               {1920, 1080}, {800, 480}, {960, 720}};
    const std::string panels[] = {kLeft, kRight, kHome + "Coins", kHome + "Settings", kHome + "Logo"};
    for (const eng::Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        open(size);
        scene->system<eng::UISystem>()->layout();
        const Box screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
        std::vector<Box> boxes;
        for (const std::string& p : panels) {
            boxes.push_back(onScreen(*at(p)->getComponent<eng::RectTransform>()));
            EXPECT_TRUE(boxes.back().inside(screen)) << p;
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << panels[i] << " and " << panels[j];
        // Every button of the columns is whole on the screen.
        for (const std::string& column : {kLeft, kRight})
            for (eng::Object* b : at(column)->children())
                EXPECT_TRUE(onScreen(*b->getComponent<eng::RectTransform>()).inside(screen))
                    << b->path();
    }
}

}  // namespace
}  // namespace menus_test
