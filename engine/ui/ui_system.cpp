#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"

namespace eng {

UISystem::UISystem(Scene& scene, RenderSystem* render) : scene_(scene), render_(render) {
    if (render_) render_->addOverlay([this](Painter& p, Size s) { draw(p, s); });
    for (Canvas* c : scene.findObjectsOfType<Canvas>())
        if (c->enabled()) add(*c);
}

UISystem::~UISystem() {
    for (Canvas* c : registered_) c->system_ = nullptr;
}

void UISystem::add(Canvas& c) {
    if (c.system_ == this) return;
    if (c.system_) c.system_->remove(c);
    c.system_ = this;
    registered_.push_back(&c);
    canvasesChanged_ = true;
}

void UISystem::remove(Canvas& c) {
    if (c.system_ != this) return;
    std::erase(registered_, &c);
    c.system_ = nullptr;
    canvasesChanged_ = true;
}

Size UISystem::screenSize() const {
    return render_ ? render_->screenSize() : screen_;
}

Size screenSize(const Scene& scene) {
    if (const UISystem* ui = scene.system<UISystem>()) return ui->screenSize();
    return {1920, 1080};
}

void UISystem::refreshLayout() {
    const uint64_t frame = scene_.time().frameCount;
    const bool recent = layoutFrame_ == frame || (layoutAtDraw_ && layoutFrame_ + 1 == frame);
    if (recent && !canvasesChanged_ && layoutStructure_ == scene_.structureVersion() &&
        layoutScreen_ == screenSize())
        return;
    layout();
}

void UISystem::layout() {
    graphics_.clear();
    controls_.clear();
    canvases_.clear();
    const Size screen = screenSize();
    // Taken before the walk: a change the walk itself makes leaves the layout stale.
    layoutFrame_ = scene_.time().frameCount;
    layoutStructure_ = scene_.structureVersion();
    layoutScreen_ = screen;
    layoutAtDraw_ = false;
    canvasesChanged_ = false;
    for (Canvas* c : registered_) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        const Object* up = c->object().parent();
        if (up && up->getComponentInParent<Canvas>()) continue;  // a nested canvas is a plain rect
        canvases_.push_back(c);
    }
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->order_ < b->order_;
    });
    for (Canvas* c : canvases_) {
        const float s = c->scaleFor(screen);
        Frame root;
        root.size = c->sizeFor(screen);
        root.pivot = {0.5f, 0.5f};
        // Canvas units, y up, origin at the screen's centre.
        root.toScreen = {s, 0, 0, -s, screen.w * 0.5f, screen.h * 0.5f};
        // The canvas object itself fills the screen; its children lay out inside it.
        Object& o = c->object();
        if (RectTransform* r = o.getComponent<RectTransform>()) {
            r->size_ = r->parentSize_ = root.size;
            r->pivot = root.pivot;
            r->toScreen_ = root.toScreen;
            for (const auto& comp : o.components()) {
                if (!comp->alive()) continue;
                if (auto* g = componentAs<Graphic>(comp.get()); g && g->enabled())
                    graphics_.push_back({g, r});
            }
        }
        for (Object* child : o.children()) walk(*child, root);
    }
}

void UISystem::walk(Object& o, const Frame& parent) {
    if (!o.activeInHierarchy() || !o.alive()) return;
    Frame f = parent;
    // One type check per component: the layout pass runs every frame over every element.
    RectTransform* r = nullptr;
    UIPart* parts[8];
    int count = 0;
    for (const auto& comp : o.components()) {
        auto* p = comp->alive() ? componentAs<UIPart>(comp.get()) : nullptr;
        if (!p) continue;
        if (p->uiKind == UIPart::Kind::Rect && !r) r = static_cast<RectTransform*>(p);
        if (count < 8) parts[count++] = p;
    }
    if (r) {
        const RectPlacement p = r->place(parent.size, parent.pivot);
        r->size_ = p.size;
        r->parentSize_ = parent.size;
        r->parentPivot_ = parent.pivot;
        const Vec3 sc = o.transform().localScale();
        const float rot = o.transform().localEulerAngles().z;
        f.toScreen = parent.toScreen * Xform2::translate(p.pivotInParent) * Xform2::rotate(rot) *
                     Xform2::scaleBy({sc.x, sc.y});
        f.size = p.size;
        f.pivot = r->pivot;
        r->toScreen_ = f.toScreen;
    }
    for (int i = 0; i < count; ++i) {
        UIPart* p = parts[i];
        if (!p->enabled()) continue;
        switch (p->uiKind) {
            case UIPart::Kind::Graphic:
                if (r) graphics_.push_back({static_cast<Graphic*>(p), r});
                break;
            case UIPart::Kind::Control: {
                auto* s = static_cast<Selectable*>(p);
                controls_.push_back(s);
                s->refreshTint();
                if (auto* sl = componentAs<Slider>(s)) sl->updateVisuals();
                if (auto* js = componentAs<Joystick>(s)) js->updateHandle();
                break;
            }
            case UIPart::Kind::Layout:
                if (r) static_cast<GridLayout*>(p)->arrange(r->rectSize());
                break;
            case UIPart::Kind::Rect:
                break;
        }
    }
    for (Object* child : o.children()) walk(*child, f);
}

void UISystem::draw(Painter& painter, Size screen) {
    if (!render_) return;
    (void)screen;
    layout();
    layoutAtDraw_ = true;
    UIDrawContext ctx{painter, render_->textures(), render_->text()};
    for (const Drawn& d : graphics_) d.graphic->draw(ctx, *d.rect);
}

Selectable* UISystem::hit(Vec2 screen) const {
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        const Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->rect->containsScreenPoint(screen)) continue;
        // The nearest control on the graphic's object or above it owns the hit.
        Selectable* owner = nullptr;
        for (const Object* o = &g->object(); o && !owner; o = o->parent()) {
            for (const auto& c : o->components())
                if (auto* s = componentAs<Selectable>(c.get()); s && s->alive()) {
                    owner = s;
                    break;
                }
            if (o->getComponent<Canvas>()) break;
        }
        if (!owner) return nullptr;  // a plain picture catches the press
        // A control that is not interactable (or disabled) lets the press through.
        if (owner->isInteractable()) return owner;
    }
    return nullptr;
}

PointerEvent UISystem::event(int64_t id, Vec2 screen, const Selectable& s) const {
    PointerEvent e;
    e.id = id;
    e.screen = screen;
    if (const RectTransform* r = s.getComponent<RectTransform>())
        e.local = r->screenToLocal(screen);
    return e;
}

void UISystem::pointerDown(int64_t id, Vec2 screen) {
    pointerCancel(id);
    layout();
    Selectable* s = hit(screen);
    if (!s) return;
    pointers_[id] = {Ref<Selectable>(s)};
    ++s->pressed_;
    s->refreshTint();
    s->pointerDown(event(id, screen, *s));
}

void UISystem::pointerMove(int64_t id, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Selectable* s = it->second.control.get();
    if (!s || !s->isActiveAndEnabled()) {
        pointerCancel(id);
        return;
    }
    s->pointerDrag(event(id, screen, *s));
}

void UISystem::pointerUp(int64_t id, Vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Ref<Selectable> held = it->second.control;
    pointers_.erase(it);
    Selectable* s = held.get();
    if (!s) return;
    s->pressed_ = std::max(0, s->pressed_ - 1);
    s->refreshTint();
    layout();
    const RectTransform* r = s->getComponent<RectTransform>();
    const bool over = s->isInteractable() && r && r->containsScreenPoint(screen);
    s->pointerUp(event(id, screen, *s), over);
}

void UISystem::pointerCancel(int64_t id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Ref<Selectable> held = it->second.control;
    pointers_.erase(it);
    if (Selectable* s = held.get()) {
        s->pressed_ = std::max(0, s->pressed_ - 1);
        s->refreshTint();
        s->pointerUp(event(id, {-1e9f, -1e9f}, *s), false);
    }
}

}  // namespace eng
