#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"

namespace eng {

RenderSystem::RenderSystem(Scene& scene, Renderer& renderer, std::string artDir,
                           std::string fontPath)
    : scene_(scene),
      renderer_(renderer),
      textures_(renderer, std::move(artDir)),
      text_(renderer, std::move(fontPath)),
      painter_(renderer) {}

View RenderSystem::view() const {
    if (const Camera* c = Camera::main(scene_)) return c->view(screenSize());
    View v;
    v.screen = screenSize();
    return v;
}

void RenderSystem::render() {
    if (!drawEveryFrame) return;
    drawFrame();
    renderer_.present();
}

void RenderSystem::drawFrame() {
    const Camera* cam = Camera::main(scene_);
    renderer_.clear(cam ? cam->backgroundColor : Color{30, 34, 44, 1});
    const View v = view();

    items_.clear();
    scene_.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            auto* d = dynamic_cast<Drawable*>(c.get());
            if (d && d->enabled() && d->alive())
                items_.push_back({d->sortingOrder, o.transform().position().z, items_.size(), d});
        }
    });
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });
    DrawContext ctx{painter_, textures_, v};
    for (const Item& i : items_) i.d->draw(ctx);
    painter_.flush();

    const Size screen = screenSize();
    for (const Overlay& o : overlays_) {
        o(painter_, screen);
        painter_.flush();
    }
    text_.endFrame();
}

bool RenderSystem::capture(std::vector<uint8_t>& rgba, Size& size) {
    drawFrame();
    size = screenSize();
    return renderer_.readPixels(rgba);
}

}  // namespace eng
