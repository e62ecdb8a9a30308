/*
 * Keeps the lists of enabled drawables and cameras and turns them into a frame. Drawables join
 * through onEnable, or through the constructor's scan if they were enabled earlier, and leave
 * through onDisable; both ways set a flag that makes the next frame rebuild its sort list.
 * drawFrame picks a camera, clears, sorts, lets the live drawables paint through one shared
 * painter, then runs the overlays. render also presents the result, while capture reads it back.
 */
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
      painter_(renderer) {
    // Drawables enabled before the system existed join now.
    scene.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (!c->enabled() || !c->alive()) continue;
            if (auto* d = dynamic_cast<Drawable*>(c.get())) add(*d);
            if (auto* cam = dynamic_cast<Camera*>(c.get())) addCamera(*cam);
        }
    });
}

void RenderSystem::addCamera(Camera& c) {
    if (c.system_ == this) return;
    if (c.system_) c.system_->removeCamera(c);
    c.system_ = this;
    cameras_.push_back(&c);
}

void RenderSystem::removeCamera(Camera& c) {
    if (c.system_ != this) return;
    std::erase(cameras_, &c);
    c.system_ = nullptr;
}

RenderSystem::~RenderSystem() {
    // Drawables and cameras may outlive the system; clearing their pointers keeps a later
    // onDisable from calling into a destroyed object.
    for (Drawable* d : drawables_) d->slot_ = -1, d->system_ = nullptr;
    for (Camera* c : cameras_) c->system_ = nullptr;
}

void RenderSystem::add(Drawable& d) {
    if (d.system_ == this) return;
    // A drawable has a single slot_, so it must leave its old system before it joins this one.
    if (d.system_) d.system_->remove(d);
    d.system_ = this;
    d.slot_ = static_cast<int>(drawables_.size());
    drawables_.push_back(&d);
    membersChanged_ = true;
}

void RenderSystem::remove(Drawable& d) {
    if (d.system_ != this || d.slot_ < 0) return;
    // Removal takes constant time: the last drawable moves into the freed slot. Removing slot 1 of
    // [A, B, C] leaves [A, C], with C's slot_ now 1. This shuffles the list, but the drawing order
    // does not depend on it.
    Drawable* last = drawables_.back();
    drawables_[static_cast<size_t>(d.slot_)] = last;
    last->slot_ = d.slot_;
    drawables_.pop_back();
    membersChanged_ = true;
    d.slot_ = -1;
    d.system_ = nullptr;
}

namespace {
uint64_t nextDrawableOrder = 0;
}

Drawable::Drawable() : order_(nextDrawableOrder++) {}

void Drawable::onEnable() {
    if (RenderSystem* rs = scene().system<RenderSystem>()) rs->add(*this);
}

void Drawable::onDisable() {
    if (system_) system_->remove(*this);
}

namespace {
View viewOf(const Camera* c, Size screen) {
    if (c) return c->view(screen);
    View v;
    v.screen = screen;
    return v;
}
}  // namespace

View RenderSystem::view() const {
    return viewOf(Camera::main(scene_), screenSize());
}

void RenderSystem::render() {
    if (!drawEveryFrame) return;
    drawFrame();
    renderer_.present();
}

void RenderSystem::drawFrame() {
    const Camera* cam = Camera::pick(cameras_);
    renderer_.clear(cam ? cam->backgroundColor : Color{30, 34, 44, 1});
    const View v = viewOf(cam, screenSize());

    // Lower sortingOrder comes first, then larger z, then earlier creation. The last key differs
    // between drawables, so ties keep a fixed order even though std::sort is not stable.
    const auto before = [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    };
    if (membersChanged_) {
        items_.clear();
        for (Drawable* d : drawables_) items_.push_back({0, 0, d->order_, d});
        membersChanged_ = false;
    }
    // Same members as last frame: refresh the keys and restore the order, which from one
    // frame to the next is nearly always unchanged (an insertion sort is then linear).
    for (Item& i : items_) {
        i.order = i.d->sortingOrder;
        i.z = i.d->transform().position().z;
    }
    for (size_t i = 1; i < items_.size(); ++i) {
        if (!before(items_[i], items_[i - 1])) continue;
        // An item out of place past index 64 in a list of more than 256 ends the insertion pass,
        // whose shifts could grow quadratic. The full sort covers the remaining items too, hence
        // the break.
        if (i > 64 && items_.size() > 256) {
            std::sort(items_.begin(), items_.end(), before);  // much has moved: sort afresh
            break;
        }
        Item moving = items_[i];
        size_t j = i;
        for (; j > 0 && before(moving, items_[j - 1]); --j) items_[j] = items_[j - 1];
        items_[j] = moving;
    }
    DrawContext ctx{painter_, textures_, v};
    for (const Item& i : items_)
        if (i.d->alive() && i.d->isActiveAndEnabled()) i.d->draw(ctx);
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
