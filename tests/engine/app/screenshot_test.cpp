// A headless run with --screenshot draws its last frame through the software renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/log.h"
#include "tests/engine/app/shot_scene.h"

namespace {

namespace fs = std::filesystem;

struct Pixel {
    int r, g, b;
};

Pixel at(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2]};
}

bool near(Pixel p, int r, int g, int b) {
    return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8;
}

TEST(Screenshot, HeadlessShowsTheSpriteAndAHalfFilledBar) {
    const fs::path dir = fs::temp_directory_path() / "ragbrawl_screenshot_test";
    fs::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    fs::remove(file);

    eng::App app;
    const char* args[] = {"rb", "--headless", "--frames", "3", "--screenshot", file.c_str()};
    ASSERT_EQ(app.parse(6, args), -1);
    eng::Scene& scene = app.scene();
    eng::installPresentation(app);

    buildShotScene(scene);

    eng::log::LogCapture capture;
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(capture.count("missing picture: tests/no_such_picture"), 1);

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    struct Probe {
        int x, y;
        Pixel want;
        const char* what;
    };
    const Probe probes[] = {
        {840, 260, {255, 0, 255}, "sprite centre"},
        {812, 232, {255, 0, 255}, "sprite corner"},
        {880, 260, {0, 0, 0}, "right of the sprite"},
        {840, 300, {0, 0, 0}, "below the sprite"},
        {520, 360, {0, 255, 0}, "filled left half of the bar"},
        {630, 360, {0, 255, 0}, "just left of the bar's middle"},
        {650, 360, {0, 0, 0}, "just right of the bar's middle"},
        {760, 360, {0, 0, 0}, "empty right half of the bar"},
        {520, 380, {0, 0, 0}, "below the bar"},
    };
    for (const Probe& p : probes) {
        const Pixel got = at(s, p.x, p.y);
        EXPECT_TRUE(near(got, p.want.r, p.want.g, p.want.b))
            << p.what << " at (" << p.x << ", " << p.y << ") is " << got.r << "," << got.g << ","
            << got.b;
    }
    SDL_FreeSurface(s);
}

TEST(Screenshot, AnUnwritableFileFailsTheRun) {
    eng::App app;
    const char* args[] = {"rb", "--headless", "--screenshot", "/nonexistent/dir/shot.png"};
    ASSERT_EQ(app.parse(4, args), -1);
    eng::log::LogCapture capture;
    EXPECT_EQ(app.run(), 1);
    EXPECT_TRUE(capture.containsError("/nonexistent/dir/shot.png"));
}

}  // namespace
