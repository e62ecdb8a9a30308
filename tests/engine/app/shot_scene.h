#pragma once
// The scene both screenshot tests photograph, on a 1280 x 720 screen, and what its
// picture must show.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

/// A black background; a picture that does not exist, so a 64-pixel magenta square at
/// (2, 1): pixels 808..872 across, 228..292 down (720 pixels show 7.2 units, 100 pixels
/// per unit, origin at the centre); and a green bar 400 x 40 canvas units at the canvas
/// centre, half filled from the left (the canvas follows the height: 720 / 1080 pixels per
/// unit, so 266.7 x 26.7 pixels).
inline void buildShotScene(eng::Scene& scene) {
    auto& cam = scene.createObject("Camera").addComponent<eng::Camera>();
    cam.orthographicSize = 3.6f;
    cam.backgroundColor = {0, 0, 0, 1};
    auto& sprite = scene.createObject("Sprite");
    sprite.transform().setLocalPosition({2, 1, 0});
    sprite.addComponent<eng::SpriteRenderer>().sprite = "tests/no_such_picture";
    auto& canvasObj = scene.createObject("Canvas");
    canvasObj.addComponent<eng::Canvas>();
    auto& bar = scene.createObject("Bar", &canvasObj);
    bar.addComponent<eng::RectTransform>().sizeDelta = {400, 40};
    auto& img = bar.addComponent<eng::Image>();
    img.color = {0, 255, 0, 1};
    img.imageType = eng::Image::Type::Filled;
    img.setFillAmount(0.5f);
}

/// Reads the PNG `file` and checks that it shows the scene above.
inline void expectShotScene(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    struct Probe {
        int x, y;
        int r, g, b;
        const char* what;
    };
    const Probe probes[] = {
        {840, 260, 255, 0, 255, "sprite centre"},
        {812, 232, 255, 0, 255, "sprite corner"},
        {880, 260, 0, 0, 0, "right of the sprite"},
        {840, 300, 0, 0, 0, "below the sprite"},
        {520, 360, 0, 255, 0, "filled left half of the bar"},
        {630, 360, 0, 255, 0, "just left of the bar's middle"},
        {650, 360, 0, 0, 0, "just right of the bar's middle"},
        {760, 360, 0, 0, 0, "empty right half of the bar"},
        {520, 380, 0, 0, 0, "below the bar"},
    };
    for (const Probe& p : probes) {
        if (p.x >= s->w || p.y >= s->h) continue;
        const auto* px = static_cast<const uint8_t*>(s->pixels) + p.y * s->pitch + p.x * 4;
        EXPECT_TRUE(std::abs(px[0] - p.r) <= 8 && std::abs(px[1] - p.g) <= 8 &&
                    std::abs(px[2] - p.b) <= 8)
            << p.what << " at (" << p.x << ", " << p.y << ") is " << int(px[0]) << "," << int(px[1])
            << "," << int(px[2]);
    }
    SDL_FreeSurface(s);
}
