#pragma once
// The scene both screenshot tests photograph, on a 1280 x 720 screen.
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
