// The world pass through the software renderer: where sprites land, how transforms
// mirror them, drawing order, batching, missing pictures, lines, particles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/png.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

namespace fs = std::filesystem;

// Alpha is left out, as the checks compare only the visible colour.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Lets GoogleTest print the colour as numbers when a comparison fails.
std::ostream& operator<<(std::ostream& o, Rgb c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kMagenta{255, 0, 255};

/// A 40 x 20 picture, left half red and right half blue, pivot at its centre; and a
/// plain blue 10 x 10 one. The camera shows 100 pixels per unit on 1280 x 720.
class RenderTest : public ::testing::Test {
  protected:
    // Pictures and sprites.json are written before the render system is given their folder. The
    // process id in the folder name keeps test processes that run at the same time apart.
    RenderTest() {
        dir = fs::temp_directory_path() / ("ragbrawl_render_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "test");
        std::vector<uint8_t> px(40 * 20 * 4);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                // Rows follow one another with four bytes per pixel, so x = 20, y = 1 starts at
                // byte (40 + 20) * 4 = 240.
                uint8_t* p = &px[(y * 40 + x) * 4];
                p[0] = x < 20 ? 255 : 0;
                p[2] = x < 20 ? 0 : 255;
                p[3] = 255;
            }
        EXPECT_TRUE(eng::writePng((dir / "test/halves.png").string(), 40, 20, px));
        std::vector<uint8_t> blue(10 * 10 * 4);
        // Sets the blue and alpha bytes of each pixel, while red and green stay 0.
        for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
        EXPECT_TRUE(eng::writePng((dir / "test/blue.png").string(), 10, 10, blue));
        // Only the blue picture has an entry. Its pivot puts the top-left corner of the picture on
        // the object's position, while the other picture is centred on it.
        std::ofstream(dir / "sprites.json")
            << R"({"pixelsPerUnit": 100, "sprites": {"test/blue": {"pivot": [0, 0]}}})";
        renderer = eng::makeSoftwareRenderer({1280, 720});
        render = &scene.addSystem<eng::RenderSystem>(scene, *renderer, dir.string());
        auto& c = scene.createObject("Camera").addComponent<eng::Camera>();
        // This is half the visible height in units: 720 / (2 * 3.6) = 100 pixels per unit.
        c.orthographicSize = 3.6f;
        c.backgroundColor = {0, 0, 0, 1};
    }
    ~RenderTest() override { fs::remove_all(dir); }

    // The name serves both as the object's name and as the picture to look up under the test
    // folder.
    eng::SpriteRenderer& sprite(const char* name, eng::Vec3 pos, int order = 0) {
        auto& o = scene.createObject(name);
        o.transform().setLocalPosition(pos);
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = name;
        s.sortingOrder = order;
        return s;
    }
    // Draws a new frame on every call, so a change made just before it is visible without
    // advancing the scene. Rows count from the top, and x must be below 1280 and y below 720.
    Rgb pixel(int x, int y) {
        render->drawFrame();
        std::vector<uint8_t> px;
        EXPECT_TRUE(renderer->readPixels(px));
        const uint8_t* p = &px[(static_cast<size_t>(y) * 1280 + x) * 4];
        return {p[0], p[1], p[2]};
    }

    fs::path dir;
    std::unique_ptr<eng::Renderer> renderer;  // outlives the scene's systems
    eng::Scene scene;
    eng::RenderSystem* render = nullptr;
};

TEST_F(RenderTest, TransformsPlaceAndMirrorTheSprite) {
    struct Case {
        const char* what;
        eng::Vec3 scale, rotation;
        Rgb left, right;  // pixels 10 left and right of the sprite's centre
        bool hidden = false;
    };
    // The picture is the same from top to bottom, so a half turn about x shows no change, while
    // one about y or z swaps the colours.
    const Case cases[] = {
        {"plain", {1, 1, 1}, {0, 0, 0}, kRed, kBlue},
        {"negative x scale", {-1, 1, 1}, {0, 0, 0}, kBlue, kRed},
        {"half turn about y", {1, 1, 1}, {0, 180, 0}, kBlue, kRed},
        {"half turn about x keeps left and right", {1, 1, 1}, {180, 0, 0}, kRed, kBlue},
        {"half turn about z", {1, 1, 1}, {0, 0, 180}, kBlue, kRed},
        {"double size reaches further", {2, 2, 1}, {0, 0, 0}, kRed, kBlue},
    };
    auto& s = sprite("test/halves", {2, 1, 0});
    // Centre pixel: (640 + 200, 360 - 100).
    for (const Case& c : cases) {
        s.transform().setLocal({2, 1, 0}, c.rotation, c.scale);
        EXPECT_EQ(pixel(830, 260), c.left) << c.what;
        EXPECT_EQ(pixel(850, 260), c.right) << c.what;
    }
    // Undoes the double size left by the last case, so that the edge is measured at normal size.
    s.transform().setLocal({2, 1, 0}, {}, {1, 1, 1});
    EXPECT_EQ(pixel(818, 260), kBlack) << "a 40-pixel sprite ends 20 pixels from its centre";
    // At double size the sprite reaches 40 pixels from its centre at 840, so it starts at 800 and
    // now covers 818.
    s.transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(pixel(818, 260), kRed);
}

TEST_F(RenderTest, PivotRegionColourAndOpacity) {
    // Pivot (0, 1) is the top-left corner: the picture hangs right and down from (0, 0).
    auto& s = sprite("test/blue", {0, 0, 0});
    EXPECT_EQ(pixel(645, 365), kBlue);
    EXPECT_EQ(pixel(635, 365), kBlack);
    EXPECT_EQ(pixel(645, 355), kBlack);
    // Colour channels go up to 255 but opacity only to 1, so the last value alone makes the sprite
    // invisible.
    s.color = {255, 255, 255, 0};
    EXPECT_EQ(pixel(645, 365), kBlack) << "an invisible sprite";
    s.color = {255, 255, 255, 1};
    s.object().setActive(false);
    EXPECT_EQ(pixel(645, 365), kBlack) << "an inactive object";
    s.object().setActive(true);
    s.setEnabled(false);
    EXPECT_EQ(pixel(645, 365), kBlack) << "a disabled renderer";

    // The left (red) half as a region keeps its place in the picture: the picture's
    // centre pivot is the region's right edge.
    auto& h = sprite("test/halves", {-2, 0, 0});
    // The object sits at pixel 440 and the whole picture would span 420 to 460, so the red half
    // covers 420 to 440. Were the region centred on its own pivot, it would span 430 to 450 and
    // the checks at 422 and 442 would fail.
    h.region = {0, 0, 20, 20};
    EXPECT_EQ(pixel(422, 360), kRed);
    EXPECT_EQ(pixel(438, 360), kRed);
    EXPECT_EQ(pixel(442, 360), kBlack) << "the blue half is not drawn";
    EXPECT_EQ(pixel(418, 360), kBlack) << "the region is 20 pixels wide";
}

TEST_F(RenderTest, SortingOrderThenDepthDecideWhatIsOnTop) {
    auto& a = sprite("test/halves", {0, 0, 0}, 0);  // red on the left
    // The top-left corner lands on pixel (625, 355), so the blue square covers 625 to 635 across
    // and the sampled pixel is its middle, over the red half.
    auto& b = sprite("test/blue", {-0.15f, 0.05f, 0}, 0);
    EXPECT_EQ(pixel(630, 360), kBlue) << "equal order and depth: the later one on top";
    b.transform().setLocalPosition({-0.15f, 0.05f, 1});
    EXPECT_EQ(pixel(630, 360), kRed) << "a higher z is further away";
    // The red picture is still the nearer one here, so only its lower order can put it underneath.
    a.sortingOrder = -1;
    EXPECT_EQ(pixel(630, 360), kBlue) << "sorting order wins over depth";
}

TEST_F(RenderTest, CameraPositionSizeAndRotation) {
    sprite("test/halves", {0, 0, 0});
    eng::Camera* cam = eng::Camera::main(scene);
    // The sprite's centre moves from pixel 640 to 540, which puts the red half at 520 to 540.
    cam->transform().setLocalPosition({1, 0, -10});
    EXPECT_EQ(pixel(530, 360), kRed) << "the camera moved right, the world moves left";
    // One unit is now 200 pixels, so the centre is at 640 - 200 = 440 and the sprite spans 400 to
    // 480.
    cam->orthographicSize = 1.8f;  // 200 pixels per unit
    EXPECT_EQ(pixel(475, 360), kBlue) << "zoomed in, the sprite is 80 pixels wide";
    EXPECT_EQ(pixel(405, 360), kRed);
    // The camera is back over the sprite but still zoomed in, so the sprite spans 600 to 680 and
    // pixel 620 would be red without the turn.
    cam->transform().setLocal({0, 0, -10}, {0, 0, 180}, {1, 1, 1});
    EXPECT_EQ(pixel(620, 360), kBlue) << "an upside-down camera swaps left and right";
}

TEST_F(RenderTest, MissingPictureIsLoggedOnceAndDrawnMagenta) {
    eng::log::LogCapture log;
    sprite("weapons/not_drawn_yet", {0, 0, 0});
    sprite("weapons/not_drawn_yet", {1, 0, 0});
    // A name that climbs out of the picture folder is treated like any other missing picture.
    sprite("../../etc/passwd", {-1, 0, 0});
    // Two sprites share one missing name over three frames, so a message per sprite or per frame
    // would push the count above 1.
    for (int i = 0; i < 3; ++i) render->drawFrame();
    EXPECT_EQ(log.count("missing picture: weapons/not_drawn_yet"), 1);
    EXPECT_EQ(log.count("missing picture: ../../etc/passwd"), 1);
    EXPECT_EQ(pixel(640, 360), kMagenta);
    EXPECT_EQ(pixel(740, 360), kMagenta);
}

TEST_F(RenderTest, LinesAndParticles) {
    auto& o = scene.createObject("Line");
    auto& line = o.addComponent<eng::LineRenderer>();
    line.start = {-1, -1, 0};
    line.end = {1, -1, 0};
    // At 100 pixels per unit the line is centred on row 460 and covers about 455 to 465.
    line.width = 0.1f;
    line.color = {255, 0, 0, 1};
    EXPECT_EQ(pixel(640, 460), kRed);
    EXPECT_EQ(pixel(640, 470), kBlack) << "10 pixels wide";
    line.setEnabled(false);
    EXPECT_EQ(pixel(640, 460), kBlack) << "hidden";

    auto& p = scene.createObject("Sparks").addComponent<eng::ParticleSystem>();
    EXPECT_TRUE(p.isPlaying()) << "plays on awake";
    EXPECT_EQ(p.particleCount(), 10) << "the burst";
    // Removes the burst, so that the later count comes from the steady rate alone.
    p.clear();
    EXPECT_EQ(p.particleCount(), 0);
    p.rateOverTime = 50;
    p.play();
    // At 50 per second this gives about 25 particles, and the check for more than 20 leaves room
    // for rounding.
    for (int i = 0; i < 30; ++i) scene.frame(1.0f / 60);  // half a second
    EXPECT_GT(p.particleCount(), 20);
    p.stop();
    // Stopping ends the supply but does not remove live particles, so they need this second to
    // expire.
    for (int i = 0; i < 60; ++i) scene.frame(1.0f / 60);
    EXPECT_EQ(p.particleCount(), 0) << "stopped, the live ones run out";
}

TEST(NullRenderer, OneTextureInARowIsOneDrawCall) {
    auto r = eng::makeNullRenderer();
    eng::Scene scene;
    // No picture can be found in this folder, so all 100 sprites share the placeholder texture and
    // can go into one batch, at two triangles each.
    auto& rs = scene.addSystem<eng::RenderSystem>(scene, *r, "/nonexistent");
    eng::log::LogCapture log;
    for (int i = 0; i < 100; ++i) {
        auto& s = scene.createObject("S").addComponent<eng::SpriteRenderer>();
        s.sprite = "missing";
        s.transform().setLocalPosition({i * 0.05f - 2.5f, 0, 0});
    }
    scene.frame(1.0f / 60);
    EXPECT_EQ(r->stats().drawCalls, 1u);
    EXPECT_EQ(r->stats().triangles, 200u);
    rs.drawEveryFrame = false;
    scene.frame(1.0f / 60);
    EXPECT_EQ(r->stats().drawCalls, 1u) << "not drawn on its own";
}

}  // namespace
