#pragma once
/// Draws the scene in step 7 of the frame: the world through the main camera (sprites,
/// lines, particles in sorting order, then far to near), then each overlay in the order
/// they were added (the user interface, the ads), then shows the frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/painter.h"
#include "engine/render/text_cache.h"
#include "engine/render/textures.h"
#include "engine/render/view.h"
#include "engine/scene/scene.h"

namespace eng {

class Camera;

class RenderSystem : public SceneSystem {
  public:
    using Overlay = std::function<void(Painter&, Size screen)>;

    RenderSystem(Scene& scene, Renderer& renderer, std::string artDir = RAGBRAWL_ASSET_DIR "/art",
                 std::string fontPath = kDefaultFont);
    ~RenderSystem() override;

    /// False: frames are drawn only on request (`drawFrame`), as for a headless screenshot.
    bool drawEveryFrame = true;

    void render() override;
    /// Draws the current state without showing it.
    void drawFrame();
    /// Draws the current state and reads it back as RGBA pixels; false when the back end
    /// keeps no pixels.
    bool capture(std::vector<uint8_t>& rgba, Size& size);

    void addOverlay(Overlay o) { overlays_.push_back(std::move(o)); }

    Size screenSize() const { return renderer_.outputSize(); }
    /// The main camera's view of the current screen (a 5-unit view at the origin without one).
    View view() const;

    Renderer& renderer() { return renderer_; }
    Textures& textures() { return textures_; }
    TextCache& text() { return text_; }
    Painter& painter() { return painter_; }

    void add(Drawable& d);
    void remove(Drawable& d);
    void addCamera(Camera& c);
    void removeCamera(Camera& c);
    const std::vector<Camera*>& cameras() const { return cameras_; }

  private:
    Scene& scene_;
    Renderer& renderer_;
    Textures textures_;
    TextCache text_;
    Painter painter_;
    std::vector<Overlay> overlays_;
    struct Item {
        int order;
        float z;
        uint64_t index;
        Drawable* d;
    };
    std::vector<Drawable*> drawables_;
    bool membersChanged_ = true;  // drawables came or went since the last sort
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
};

}  // namespace eng
