// Rectangle layout: anchors, pivots, nesting, the canvas scaled to other screens, the
// grid layout and the slider's fill.
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace {

// Lays out rectangles under a canvas and compares where they land, in screen pixels, with numbers
// worked out by hand. The fixture builds the scene, the canvas and the UI system; a test adds
// rectangles, sets their fields, calls layout() and reads the result through screenBox(). Unless a
// test sets a screen size, the numbers rest on a 1920 x 1080 screen with the canvas centre at
// (960, 540).
struct Box {
    float left, top, right, bottom;  // screen pixels
};

// Canvas y runs up and screen y runs down, so the two corners swap top and bottom on the way;
// taking minima and maxima puts them back in order. The result is the true outline only for a
// rectangle that is not rotated.
Box screenBox(const eng::RectTransform& r) {
    const eng::Vec2 a = r.toScreen().apply(r.rectMin()), b = r.toScreen().apply(r.rectMax());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class LayoutTest : public ::testing::Test {
  protected:
    LayoutTest() {
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<eng::Canvas>();
        ui = &scene.addSystem<eng::UISystem>(scene);
    }
    eng::RectTransform& rect(const char* name, eng::Object* parent = nullptr) {
        return scene.createObject(name, parent ? parent : canvas)
            .addComponent<eng::RectTransform>();
    }
    eng::Scene scene;
    eng::Object* canvas;
    eng::UISystem* ui;
};

TEST_F(LayoutTest, AnchorsPivotsAndNestingOnTheReferenceScreen) {
    // Where the anchors meet in a point, sizeDelta is the size; where they are apart, it is added
    // to the anchored span. Stretched with {-100, -60} gives 1820 x 1020, so 50 pixels stay free
    // at each side and 30 above and below.
    struct Case {
        const char* what;
        eng::Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Box want;
    };
    // 1920 x 1080 screen: one pixel per canvas unit, y down on screen.
    const Case cases[] = {
        {"centred point",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {200, 100},
         {860, 490, 1060, 590}},
        {"moved up and right",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {-200, 40},
         {100, 100},
         {710, 450, 810, 550}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {300, 50},
         {10, 20, 310, 70}},
        {"bottom-right corner, pivot at the far corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {0, 0},
         {64, 32},
         {1856, 1048, 1920, 1080}},
        {"stretched full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-100, -60},
         {50, 30, 1870, 1050}},
        {"stretched across the top, 80 high",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 80},
         {0, 0, 1920, 80}},
        {"left half, stretched", {0, 0}, {.5f, 1}, {0, .5f}, {20, 0}, {0, 0}, {20, 0, 980, 1080}},
    };
    auto& r = rect("R");
    // One rectangle serves all the cases, so a case has to write all five fields; one left out
    // would keep its value from the case before.
    for (const Case& c : cases) {
        r.anchorMin = c.anchorMin, r.anchorMax = c.anchorMax, r.pivot = c.pivot;
        r.anchoredPosition = c.position, r.sizeDelta = c.sizeDelta;
        ui->layout();
        const Box b = screenBox(r);
        EXPECT_NEAR(b.left, c.want.left, 1e-2) << c.what;
        EXPECT_NEAR(b.top, c.want.top, 1e-2) << c.what;
        EXPECT_NEAR(b.right, c.want.right, 1e-2) << c.what;
        EXPECT_NEAR(b.bottom, c.want.bottom, 1e-2) << c.what;
    }

    // Nested: a 400 x 200 panel at (300, 100); inside it a child stretched over its right
    // half and a point child at its top-left, scaled to half size about its pivot.
    auto& panel = rect("Panel");
    panel.anchoredPosition = {300, 100}, panel.sizeDelta = {400, 200};
    auto& half = rect("Half", &panel.object());
    half.anchorMin = {.5f, 0}, half.anchorMax = {1, 1}, half.sizeDelta = {0, 0};
    auto& dot = rect("Dot", &panel.object());
    dot.anchorMin = dot.anchorMax = {0, 1};
    dot.sizeDelta = {40, 40};
    dot.setScale(0.5f);
    ui->layout();
    Box b = screenBox(half);  // panel spans x 1060..1460, y 340..540
    EXPECT_NEAR(b.left, 1260, 1e-2);
    EXPECT_NEAR(b.right, 1460, 1e-2);
    EXPECT_NEAR(b.top, 340, 1e-2);
    EXPECT_NEAR(b.bottom, 540, 1e-2);
    b = screenBox(dot);
    // The anchor is the panel's top-left corner at (1060, 340). At half scale the 40 units draw as
    // 20 pixels, 10 to each side of that point.
    EXPECT_NEAR(b.left, 1050, 1e-2);
    EXPECT_NEAR(b.right, 1070, 1e-2);
    EXPECT_NEAR(b.top, 330, 1e-2);
    EXPECT_EQ(dot.rectSize(), (eng::Vec2{40, 40})) << "scale does not change the size";
    EXPECT_EQ(dot.localPosition(), (eng::Vec3{-200, 100, 0})) << "relative to the panel's pivot";
    // The anchor lies at (-200, 100) from the panel's pivot, so moving to the pivot is an anchored
    // position of (200, -100). Both directions of this conversion are read back without a layout
    // pass in between.
    dot.setLocalPosition({0, 0, 0});
    EXPECT_EQ(dot.anchoredPosition, (eng::Vec2{200, -100}));
    dot.anchoredPosition = {10, -5};
    EXPECT_EQ(dot.localPosition(), (eng::Vec3{-190, 95, 0})) << "follows the anchored position";
}

TEST_F(LayoutTest, TheCanvasFollowsTheScreenHeight) {
    struct Case {
        eng::Size screen;
        float scale;
        Box corner;  // a 100 x 100 box pinned 20 units in from the top-right corner
        Box centre;  // a 200 x 100 box at the centre
    };
    // The scale is the screen height over 1080, and the width has no part in it: 2160 x 1080 still
    // gives 1. At 1280 x 720 it is 2/3, so the 20 unit gap becomes 13.33 pixels and the box's left
    // edge, 120 units in, lies 80 pixels from the right.
    const Case cases[] = {
        {{1920, 1080}, 1, {1800, 20, 1900, 120}, {860, 490, 1060, 590}},
        {{1280, 720},
         2.0f / 3,
         {1280 - 80, 40.0f / 3, 1280 - 40.0f / 3, 80},
         {573.33f, 326.67f, 706.67f, 393.33f}},
        {{2160, 1080}, 1, {2040, 20, 2140, 120}, {980, 490, 1180, 590}},
        {{2960, 1440},
         4.0f / 3,
         {2960 - 160, 80.0f / 3, 2960 - 80.0f / 3, 160},
         {1346.67f, 653.33f, 1613.33f, 786.67f}},
    };
    auto& corner = rect("Corner");
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    // The size is left at its default, on which the 100 x 100 box in the table relies.
    corner.anchoredPosition = {-20, -20};
    auto& centre = rect("Centre");
    centre.sizeDelta = {200, 100};
    for (const Case& c : cases) {
        ui->setScreenSize(c.screen);
        ui->layout();
        EXPECT_EQ(eng::screenSize(scene), c.screen);
        EXPECT_NEAR(canvas->getComponent<eng::Canvas>()->scaleFor(c.screen), c.scale, 1e-4);
        for (auto [r, want] : {std::pair{&corner, c.corner}, std::pair{&centre, c.centre}}) {
            const Box b = screenBox(*r);
            EXPECT_NEAR(b.left, want.left, 0.05) << c.screen.w << "x" << c.screen.h;
            EXPECT_NEAR(b.top, want.top, 0.05) << c.screen.w << "x" << c.screen.h;
            EXPECT_NEAR(b.right, want.right, 0.05) << c.screen.w << "x" << c.screen.h;
            EXPECT_NEAR(b.bottom, want.bottom, 0.05) << c.screen.w << "x" << c.screen.h;
        }
    }
}

TEST_F(LayoutTest, GridColumnsAndSliderFill) {
    auto& grid = rect("Grid");
    grid.sizeDelta = {500, 400};
    auto& g = grid.object().addComponent<eng::GridLayout>();
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    std::vector<eng::RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&rect("Cell", &grid.object()));
    cells[1]->object().setActive(false);  // hidden cells take no place
    struct Case {
        int columns;
        int cell;
        Box want;
    };
    // The grid spans x 710..1210, y 340..740.
    const Case cases[] = {
        {3, 0, {710, 340, 810, 390}}, {3, 2, {820, 340, 920, 390}},  // second visible cell
        {3, 4, {710, 395, 810, 445}},                                // fourth visible: second row
        {2, 6, {820, 450, 920, 500}},  // sixth visible, two columns: third row, right
        {0, 6, {820, 395, 920, 445}},  // as many as fit (four): second row
    };
    // With cell 1 hidden, cells 0, 2, 3, 4, 5 and 6 hold places 0 to 5. Columns start every 110
    // pixels and rows every 55, so with two columns cell 6, place 5, is at (710 + 110, 340 + 2 *
    // 55). With a count of 0 the width decides: four columns need 430 of the 500 pixels and five
    // would need 540.
    for (const Case& c : cases) {
        g.constraintCount = c.columns;
        ui->layout();
        ui->layout();  // the cells were placed while laying out the grid
        const Box b = screenBox(*cells[c.cell]);
        EXPECT_NEAR(b.left, c.want.left, 1e-2) << c.columns << " columns, cell " << c.cell;
        EXPECT_NEAR(b.top, c.want.top, 1e-2) << c.columns << " columns, cell " << c.cell;
    }

    auto& bar = rect("Bar");
    bar.sizeDelta = {400, 40};
    auto& slider = bar.object().addComponent<eng::Slider>();
    auto& fill = rect("Fill", &bar.object());
    fill.anchorMin = {0, 0}, fill.anchorMax = {1, 1}, fill.sizeDelta = {0, 0};
    slider.fillRect = &fill;
    slider.maxValue = 200;
    // The bar spans x 760..1160, and 50 is a quarter of 0..200, so the fill ends at 760 + 100.
    // Values out of range are clamped as they are set; at 0 the fill has no width.
    for (auto [set, value, right] :
         {std::tuple{50.0f, 50.0f, 860.0f}, std::tuple{250.0f, 200.0f, 1160.0f},
          std::tuple{-5.0f, 0.0f, 760.0f}}) {
        slider.setValue(set);
        ui->layout();
        EXPECT_EQ(slider.value(), value);
        EXPECT_NEAR(screenBox(fill).right, right, 1e-2) << "value " << set;
        EXPECT_NEAR(screenBox(fill).left, 760, 1e-2);
    }
}

TEST_F(LayoutTest, SliderWithAFilledImageSetsItsFillAmount) {
    auto& bar = rect("Bar");
    bar.sizeDelta = {400, 40};
    auto& slider = bar.object().addComponent<eng::Slider>();
    auto& fill = rect("Fill", &bar.object());
    fill.anchorMin = {0, 0}, fill.anchorMax = {1, 1}, fill.sizeDelta = {0, 0};
    auto& img = fill.object().addComponent<eng::Image>();
    img.imageType = eng::Image::Type::Filled;
    slider.fillRect = &fill;
    slider.minValue = 20;
    slider.maxValue = 120;
    // The amount is (value - min) / (max - min), so 45 gives 25 / 100. It is read before layout(),
    // so setValue has to update the image itself. The last case leaves the value at 45 for the
    // steps below.
    for (auto [set, amount] : {std::pair{70.0f, 0.5f}, std::pair{500.0f, 1.0f},
                               std::pair{20.0f, 0.0f}, std::pair{45.0f, 0.25f}}) {
        slider.setValue(set);
        EXPECT_FLOAT_EQ(img.fillAmount(), amount) << "value " << set;
        ui->layout();
        EXPECT_NEAR(screenBox(fill).left, 760, 1e-2) << "the rectangle keeps its full width";
        EXPECT_NEAR(screenBox(fill).right, 1160, 1e-2) << "value " << set;
    }

    // A value written without setValue (as a template does) shows after the next layout.
    img.setFillAmount(1);
    slider.maxValue = 220;  // 45 of 20..220
    ui->layout();
    // 25 / 200. The amount was set to 1 beforehand, so this passes only if the layout pass works
    // it out again.
    EXPECT_FLOAT_EQ(img.fillAmount(), 0.125f);

    // Any other image type still moves the rectangle.
    img.imageType = eng::Image::Type::Sliced;
    // The 1 is planted to show that the slider leaves the amount alone for this type. The value
    // 120 is halfway through 20..220, so the fill ends at 760 + 200.
    img.setFillAmount(1);
    slider.setValue(120);
    ui->layout();
    EXPECT_EQ(img.fillAmount(), 1);
    EXPECT_NEAR(screenBox(fill).right, 960, 1e-2);
}

TEST(Image, FillAmountIsClamped) {
    eng::Scene scene;
    auto& img = scene.createObject("I").addComponent<eng::Image>();
    // NaN is neither below 0 nor above 1, so a plain pair of range checks would let it through; it
    // has to come out as 0.
    for (auto [set, want] : {std::pair{0.25f, 0.25f}, std::pair{1.5f, 1.0f}, std::pair{-0.1f, 0.0f},
                             std::pair{1.0f, 1.0f}, std::pair{NAN, 0.0f}}) {
        img.setFillAmount(set);
        EXPECT_EQ(img.fillAmount(), want) << set;
    }
}

}  // namespace
