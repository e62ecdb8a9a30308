// What the interface draws: radial and straight fills, nine-sliced pictures, aligned text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "engine/render/png.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

namespace fs = std::filesystem;

/// A reference-size screen, one pixel per canvas unit; a 30 x 30 picture with a
/// red 10-pixel frame around a blue centre, listed as nine-sliced.
class DrawTest : public ::testing::Test {
  protected:
    DrawTest() {
        // The process id keeps test runs going on at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("ragbrawl_draw_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "t");
        // Starts zeroed, so green stays 0 everywhere and only red, blue and alpha are written
        // below.
        std::vector<uint8_t> px(30 * 30 * 4);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
                // Rows of four-byte pixels: x 10, y 10, the first blue one, starts at byte (10 *
                // 30 + 10) * 4 = 1240.
                uint8_t* p = &px[(y * 30 + x) * 4];
                p[0] = frame ? 255 : 0;
                p[2] = frame ? 0 : 255;
                p[3] = 255;
            }
        EXPECT_TRUE(eng::writePng((dir / "t/framed.png").string(), 30, 30, px));
        std::ofstream(dir / "sprites.json")
            << R"({"sprites": {"t/framed": {"border": [10, 10, 10, 10]}}})";
        renderer = eng::makeSoftwareRenderer({1920, 1080});
        render = &scene.addSystem<eng::RenderSystem>(scene, *renderer, dir.string());
        ui = &scene.addSystem<eng::UISystem>(scene, render);
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<eng::Canvas>();
    }
    ~DrawTest() override { fs::remove_all(dir); }

    // No position is set, so the element lies centred on the canvas and the probes can count from
    // its middle.
    eng::Object& element(eng::Vec2 size) {
        auto& o = scene.createObject("E", canvas);
        o.addComponent<eng::RectTransform>().sizeDelta = size;
        return o;
    }
    /// Red, green and blue at a canvas point (x right, y up from the centre).
    std::array<int, 3> at(float x, float y) {
        // One capture serves the probes until redraw() empties it. A test that changes an element
        // after probing must call redraw() first, or it reads the old picture.
        if (pixels.empty()) {
            eng::Size s;
            EXPECT_TRUE(render->capture(pixels, s));
        }
        // The canvas centre is pixel (960, 540) and rows count downwards, so y is subtracted: the
        // point (50, 50) is pixel (1010, 490).
        const int px = static_cast<int>(960 + x), py = static_cast<int>(540 - y);
        const uint8_t* p = &pixels[(static_cast<size_t>(py) * 1920 + px) * 4];
        return {p[0], p[1], p[2]};
    }
    // Looks at green alone, so it suits only the elements the tests draw in pure green.
    bool lit(float x, float y) { return at(x, y)[1] > 128; }
    void redraw() { pixels.clear(); }

    fs::path dir;
    // Declared above the scene so that it is destroyed after it: the render system in the scene
    // was given a reference to it.
    std::unique_ptr<eng::Renderer> renderer;
    eng::Scene scene;
    eng::RenderSystem* render;
    eng::UISystem* ui;
    eng::Object* canvas;
    std::vector<uint8_t> pixels;
};

TEST_F(DrawTest, FillsGrowFromTheirOrigin) {
    auto& img = element({200, 200}).addComponent<eng::Image>();
    img.color = {0, 255, 0, 1};
    img.imageType = eng::Image::Type::Filled;
    using M = eng::Image::FillMethod;
    struct Case {
        const char* what;
        M method;
        // The meaning depends on the method: 0, 1 and 2 are bottom, right and top for radial
        // fills, 0 and 1 are left and right for horizontal ones, bottom and top for vertical ones.
        int origin;
        bool clockwise;
        float amount;
        // Probes 50 units from the centre: up-right, up-left, down-left, down-right.
        bool ur, ul, dl, dr;
    };
    // Example: three quarters clockwise from the right sweep down-right, down-left and up-left,
    // which leaves only up-right dark.
    const Case cases[] = {
        {"radial quarter from the top, clockwise", M::Radial360, 2, true, 0.25f, true, false, false,
         false},
        {"radial quarter from the top, counter-clockwise", M::Radial360, 2, false, 0.25f, false,
         true, false, false},
        {"radial half from the bottom, clockwise", M::Radial360, 0, true, 0.5f, false, true, true,
         false},
        {"radial three quarters from the right", M::Radial360, 1, true, 0.75f, false, true, true,
         true},
        {"radial full", M::Radial360, 0, true, 1, true, true, true, true},
        {"radial empty", M::Radial360, 0, true, 0, false, false, false, false},
        {"horizontal half from the left", M::Horizontal, 0, true, 0.5f, false, true, true, false},
        {"horizontal half from the right", M::Horizontal, 1, true, 0.5f, true, false, false, true},
        {"vertical half from the bottom", M::Vertical, 0, true, 0.5f, false, false, true, true},
        {"vertical half from the top", M::Vertical, 1, true, 0.5f, true, true, false, false},
    };
    for (const Case& c : cases) {
        // The image is shared by the cases, so each one sets the method, origin, direction and
        // amount again.
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.setFillAmount(c.amount);
        redraw();
        // Each probe lies on a diagonal, midway between the edges of quarter fills, so a small
        // shift of an edge does not change the result.
        EXPECT_EQ(lit(50, 50), c.ur) << c.what;
        EXPECT_EQ(lit(-50, 50), c.ul) << c.what;
        EXPECT_EQ(lit(-50, -50), c.dl) << c.what;
        EXPECT_EQ(lit(50, -50), c.dr) << c.what;
    }
    // The radial edge reaches the rectangle's corners: a quarter from the top fills the
    // whole top-right square, corner included.
    img.fillMethod = M::Radial360;
    // The direction is still clockwise, left so by the last case.
    img.fillOrigin = 2;
    img.setFillAmount(0.25f);
    redraw();
    // About 134 units from the centre, beyond a circle of radius 100: a fill cut to a circle would
    // miss it.
    EXPECT_TRUE(lit(95, 95));
    EXPECT_TRUE(lit(5, 95));
    EXPECT_TRUE(lit(95, 5));
}

TEST_F(DrawTest, SlicedPicturesKeepTheirFrame) {
    auto& sliced = element({300, 100}).addComponent<eng::Image>();
    sliced.sprite = "t/framed";
    sliced.imageType = eng::Image::Type::Sliced;
    // The rectangle spans x -150..150, y -50..50: the frame stays 10 units wide.
    EXPECT_EQ(at(-145, 0), (std::array<int, 3>{255, 0, 0}));
    // 15 units in from the left edge, past the 10-unit frame, so the blue centre must already
    // show.
    EXPECT_EQ(at(-135, 0), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(at(135, 0), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(at(0, 45), (std::array<int, 3>{255, 0, 0}));
    // 15 units below the top edge; 5 units below it, in the check above, is still frame.
    EXPECT_EQ(at(0, 35), (std::array<int, 3>{0, 0, 255}));
    // Leaves the middle undrawn, so the blue there must fall away.
    sliced.fillCenter = false;
    redraw();
    EXPECT_LT(at(0, 0)[2], 100) << "the background shows through";
    sliced.fillCenter = true;
    sliced.imageType = eng::Image::Type::Simple;
    redraw();
    // The picture's 10 of 30 columns stretch to 100 of 300 units, so the frame now reaches x -50
    // and covers a point that was blue when sliced.
    EXPECT_EQ(at(-135, 0), (std::array<int, 3>{255, 0, 0})) << "stretched, the frame is a third";
}

TEST_F(DrawTest, TextIsAlignedInItsRectangle) {
    auto& o = element({600, 200});
    auto& text = o.addComponent<eng::Text>();
    text.text = "Ragbrawl";
    text.fontSize = 40;
    text.color = {0, 255, 0, 1};
    // Counts green samples 2 units apart, with the upper bounds left out; a band 150 wide and 200
    // high gives 75 * 100 = 7500 samples.
    auto litIn = [&](float x0, float x1, float y0, float y1) {
        int n = 0;
        for (float y = y0; y < y1; y += 2)
            for (float x = x0; x < x1; x += 2) n += lit(x, y);
        return n;
    };
    struct Case {
        eng::TextAnchor anchor;
        // Whether the text reaches that outer band. Centred text is expected in none of the four.
        bool left, right, top, bottom;
    };
    using A = eng::TextAnchor;
    const Case cases[] = {
        {A::UpperLeft, true, false, true, false},
        {A::UpperRight, false, true, true, false},
        {A::LowerLeft, true, false, false, true},
        {A::MiddleCenter, false, false, false, false},
    };
    for (const Case& c : cases) {
        text.alignment = c.anchor;
        // The label is the same object with a new alignment, so the captured pixels must be
        // dropped.
        redraw();
        // Quarters of the rectangle's outer bands.
        EXPECT_EQ(litIn(-300, -150, -100, 100) > 20, c.left) << static_cast<int>(c.anchor);
        EXPECT_EQ(litIn(150, 300, -100, 100) > 20, c.right) << static_cast<int>(c.anchor);
        EXPECT_EQ(litIn(-300, 300, 60, 100) > 20, c.top) << static_cast<int>(c.anchor);
        EXPECT_EQ(litIn(-300, 300, -100, -60) > 20, c.bottom) << static_cast<int>(c.anchor);
    }
    // The alignment is still MiddleCenter, from the last case; this shows that the empty bands
    // there do not come from text that was never drawn.
    EXPECT_GT(litIn(-150, 150, -30, 30), 50) << "centred text sits in the middle";
    const size_t cached = render->text().size();
    // The comma makes both calls the loop's body: redraw() drops the pixels and at() forces a new
    // capture, five in all.
    for (int i = 0; i < 5; ++i) redraw(), at(0, 0);
    EXPECT_EQ(render->text().size(), cached) << "an unchanged label is rendered once";
}

TEST(TextCache, AMissingFontIsLoggedOnceAndShownMagenta) {
    auto r = eng::makeSoftwareRenderer({1920, 1080});
    eng::Scene scene;
    eng::log::LogCapture log;
    // The last argument is the font path, which does not exist, so the label has no font to draw
    // with.
    auto& rs =
        scene.addSystem<eng::RenderSystem>(scene, *r, "/nonexistent", "/nonexistent/font.ttf");
    scene.addSystem<eng::UISystem>(scene, &rs);
    auto& c = scene.createObject("Canvas");
    c.addComponent<eng::Canvas>();
    auto& o = scene.createObject("Label", &c);
    o.addComponent<eng::RectTransform>().sizeDelta = {100, 100};
    o.addComponent<eng::Text>().text = "hi";
    std::vector<uint8_t> px;
    eng::Size s;
    // Drawn three times, so a message repeated for each frame would be counted 3 instead of 1.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(rs.capture(px, s));
    EXPECT_EQ(log.count("missing font: /nonexistent/font.ttf"), 1);
    // The pixel at the screen's centre, where the 100 x 100 label lies; full red and blue without
    // green is magenta.
    const uint8_t* p = &px[(540u * 1920 + 960) * 4];
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
}

TEST(TextCache, TheFontLibraryStaysUpWhileAnyCacheUsesIt) {
    auto r = eng::makeNullRenderer();
    auto first = std::make_unique<eng::TextCache>(*r);
    auto second = std::make_unique<eng::TextCache>(*r);
    ASSERT_TRUE(first->get("one", 20));
    ASSERT_TRUE(second->get("two", 20));
    // Destroys one cache while the other is in use; the font library must not be shut down with
    // it.
    first.reset();
    // A new string, so an entry made before the reset cannot answer for it.
    EXPECT_TRUE(second->get("three", 20));
    EXPECT_TRUE(second->get("four", 30)) << "a new size opens the font again";
}

}  // namespace
