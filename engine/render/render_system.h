#pragma once
/// Draws the scene in step 7 of the frame: the world through the main camera (sprites,
/// lines, particles in sorting order, then far to near), then each overlay in the order
/// they were added (the user interface, the ads), then shows the frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/painter.h"
#include "engine/render/text_cache.h"
#include "engine/render/textures.h"
#include "engine/render/view.h"
#include "engine/scene/scene.h"

namespace eng {

class RenderSystem : public SceneSystem {
  public:
    using Overlay = std::function<void(Painter&, Size screen)>;

    RenderSystem(Scene& scene, Renderer& renderer, std::string artDir = RAGBRAWL_ASSET_DIR "/art",
                 std::string fontPath = kDefaultFont);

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
        size_t index;
        class Drawable* d;
    };
    std::vector<Item> items_;
};

}  // namespace eng
