/*
 * Keeps a flattened copy of the canvas hierarchy and runs over it for layout, drawing and input.
 * layout() sorts the top canvases, has collect() rebuild the flat lists when the structure or the
 * canvas list has changed, then calls place() on the nodes, parents first. That pass fills
 * graphics_ in drawing order; draw() reads it forwards and hit() backwards, so what is painted
 * last is pressed first. Pointer calls share pointers_, which ties a pointer to the control it
 * went down on until release or cancel.
 */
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
    // Picks up canvases that were enabled before this system existed.
    for (Canvas* c : scene.findObjectsOfType<Canvas>())
        if (c->enabled()) add(*c);
}

UISystem::~UISystem() {
    // Canvases can outlive the system, so their back pointers are cleared here rather than left
    // dangling.
    for (Canvas* c : registered_) c->system_ = nullptr;
}

// A canvas belongs to at most one system. Adding it twice changes nothing, and adding it to a
// second system first takes it out of the first, so registered_ holds no duplicates.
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

// The fallback equals the system's own default screen, so callers get the same size with no system
// as with one that has neither a renderer nor a set size.
Size screenSize(const Scene& scene) {
    if (const UISystem* ui = scene.system<UISystem>()) return ui->screenSize();
    return {1920, 1080};
}

void UISystem::refreshLayout() {
    const uint64_t frame = scene_.time().frameCount;
    // A layout made while drawing frame 41 still counts at the start of frame 42, but not at 43.
    // One made in frame 41 outside drawing counts for frame 41 only, because values may have
    // changed after it.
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
    // Ascending order puts higher sorting orders later in graphics_, so they paint over the others
    // and are hit first. Equal sorting orders fall back to order_.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->order_ < b->order_;
    });
    // Every change to what is laid out moves the structure version (creation, destruction,
    // activation, enabling, parenting, added components): the lists hold until it moves.
    // Positions, sizes, anchors, scales and states are read anew below, every layout.
    if (collectedStructure_ != layoutStructure_ || collectedCanvases_ != canvases_) collect();
    // The roots come in canvas order and each one's nodes are a contiguous run, so appending to
    // graphics_ here yields the complete drawing order without another sort.
    for (const Root& root : roots_) {
        const Canvas* c = root.canvas;
        const float s = c->scaleFor(screen);
        // The reference stays valid through the pass because only collect() and collectNode() grow
        // frames_.
        Frame& top = frames_[root.frame];
        // With a 1920 x 1080 screen and a scale of 1, the matrix below takes canvas point (100,
        // 50) to pixel (1060, 490): 960 + 100 across and 540 - 50 down.
        top.size = c->sizeFor(screen);
        top.pivot = {0.5f, 0.5f};
        // Canvas units, y up, origin at the screen's centre.
        top.toScreen = {s, 0, 0, -s, screen.w * 0.5f, screen.h * 0.5f};
        // The canvas object itself fills the screen; its children lay out inside it.
        if (RectTransform* r = c->object().getComponent<RectTransform>()) {
            r->size_ = r->parentSize_ = top.size;
            r->pivot = top.pivot;
            r->toScreen_ = top.toScreen;
            // Graphics on the canvas object go in before any node is placed, so they lie behind
            // everything inside the canvas.
            for (uint32_t i = 0; i < root.graphicCount; ++i)
                graphics_.push_back({rootGraphics_[root.firstGraphic + i], r});
        }
        for (uint32_t i = root.firstNode; i < root.firstNode + root.nodeCount; ++i) place(nodes_[i]);
    }
}

// Relies on the parent's frame being final already, which the parents-first order of nodes_
// guarantees. A node without a rectangle still has its controls refreshed, but its graphics and
// grid are skipped because they need a rectangle.
void UISystem::place(const Node& n) {
    RectTransform* r = n.rect;
    if (r) {
        const Frame& parent = frames_[n.parentFrame];
        const RectPlacement p = r->place(parent.size, parent.pivot);
        r->size_ = p.size;
        r->parentSize_ = parent.size;
        r->parentPivot_ = parent.pivot;
        const Transform& t = r->transform();
        const Vec3 sc = t.localScale();
        const float rot = t.localEulerAngles().z;
        Frame& f = frames_[n.frame];
        // An unturned, unscaled rectangle skips the two products that would leave the map
        // as it is (up to the sign of a zero).
        f.toScreen = parent.toScreen * Xform2::translate(p.pivotInParent);
        // The products apply right to left: a point is scaled, then turned, then moved to the
        // pivot's place in the parent, then mapped by the parent. Swapping scale and rotation
        // would skew unevenly scaled, turned rectangles.
        if (rot != 0) f.toScreen = f.toScreen * Xform2::rotate(rot);
        if (sc.x != 1 || sc.y != 1) f.toScreen = f.toScreen * Xform2::scaleBy({sc.x, sc.y});
        f.size = p.size;
        f.pivot = r->pivot;
        r->toScreen_ = f.toScreen;
    }
    for (uint32_t i = n.firstPart; i < n.firstPart + n.partCount; ++i) {
        const Part& part = parts_[i];
        // The static casts depend on uiKind matching the part's real class, so a new kind of part
        // needs its own case here.
        switch (part.part->uiKind) {
            case UIPart::Kind::Graphic:
                if (r) graphics_.push_back({static_cast<Graphic*>(part.part), r});
                break;
            case UIPart::Kind::Control: {
                auto* s = static_cast<Selectable*>(part.part);
                controls_.push_back(s);
                // An explicit target graphic wins; otherwise the control tints a graphic on its
                // own object, which may be null.
                Graphic* g = s->targetGraphic.get();
                if (!g) g = part.lookUpGraphic ? s->getComponent<Graphic>() : part.ownGraphic;
                s->applyTint(g);
                if (part.slider) part.slider->updateVisuals();
                if (part.joystick) part.joystick->updateHandle();
                break;
            }
            case UIPart::Kind::Layout:
                // The children's nodes come later in nodes_, so what the grid sets on them is read
                // in this same pass.
                if (r) static_cast<GridLayout*>(part.part)->arrange(r->rectSize());
                break;
            case UIPart::Kind::Rect:
                break;
        }
    }
}

// The lists refer to each other by index, not by pointer, because the vectors may reallocate while
// they grow.
void UISystem::collect() {
    roots_.clear();
    nodes_.clear();
    parts_.clear();
    rootGraphics_.clear();
    frames_.clear();
    collectedCanvases_ = canvases_;
    collectedStructure_ = scene_.structureVersion();
    for (Canvas* c : canvases_) {
        // Both counts start at 0 and are filled in once the walks below show how far the lists
        // grew.
        Root root{c, static_cast<int>(frames_.size()), static_cast<uint32_t>(nodes_.size()), 0,
                  static_cast<uint32_t>(rootGraphics_.size()), 0};
        frames_.emplace_back();
        Object& o = c->object();
        // Only graphics are gathered from the canvas object itself; its other parts get no node.
        for (const auto& comp : o.components()) {
            if (!comp->alive()) continue;
            if (auto* g = componentAs<Graphic>(comp.get()); g && g->enabled())
                rootGraphics_.push_back(g);
        }
        root.graphicCount = static_cast<uint32_t>(rootGraphics_.size()) - root.firstGraphic;
        for (Object* child : o.children()) collectNode(*child, root.frame);
        root.nodeCount = static_cast<uint32_t>(nodes_.size()) - root.firstNode;
        roots_.push_back(root);
    }
}

// Walks depth first and stores an object before its children, which gives both the parents-first
// order place() needs and the back-to-front drawing order. An inactive or destroyed object drops
// its whole subtree.
void UISystem::collectNode(Object& o, int parentFrame) {
    if (!o.activeInHierarchy() || !o.alive()) return;
    // The node starts out sharing the parent's frame, so children of an object without a rectangle
    // lay out in the nearest ancestor frame.
    Node n{nullptr, parentFrame, parentFrame, static_cast<uint32_t>(parts_.size()), 0};
    bool anyDead = false;
    for (const auto& comp : o.components()) anyDead |= !comp->alive();
    // The first rectangle places the object; at most eight parts of an object act.
    int count = 0;
    for (const auto& comp : o.components()) {
        auto* p = comp->alive() ? componentAs<UIPart>(comp.get()) : nullptr;
        if (!p) continue;
        // The rectangle is taken before the limit is checked, so it is found even past the eighth
        // part. Rectangles and disabled parts use up the limit too: one rectangle followed by
        // eight graphics keeps seven of them.
        if (p->uiKind == UIPart::Kind::Rect && !n.rect) n.rect = static_cast<RectTransform*>(p);
        if (count >= 8) continue;
        ++count;
        if (!p->enabled() || p->uiKind == UIPart::Kind::Rect) continue;
        Part part{p};
        if (p->uiKind == UIPart::Kind::Control) {
            // A destroyed component still sits in the list until the scene compacts it,
            // and a look-up finds it there: such an object looks its graphic up each time.
            part.lookUpGraphic = anyDead;
            if (!anyDead) part.ownGraphic = o.getComponent<Graphic>();
            part.slider = componentAs<Slider>(p);
            part.joystick = componentAs<Joystick>(p);
        }
        parts_.push_back(part);
    }
    n.partCount = static_cast<uint32_t>(parts_.size()) - n.firstPart;
    if (n.rect) {
        n.frame = static_cast<int>(frames_.size());
        frames_.emplace_back();
    }
    nodes_.push_back(n);
    const int frame = n.frame;
    for (Object* child : o.children()) collectNode(*child, frame);
}

void UISystem::draw(Painter& painter, Size screen) {
    if (!render_) return;
    (void)screen;
    layout();
    // Must follow layout(), which clears the flag. It lets the next frame's start reuse this
    // layout.
    layoutAtDraw_ = true;
    UIDrawContext ctx{painter, render_->textures(), render_->text()};
    for (const Drawn& d : graphics_) d.graphic->draw(ctx, *d.rect);
}

Selectable* UISystem::hit(Vec2 screen) const {
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        const Graphic* g = it->graphic;
        // Graphics that are not raycast targets are transparent to the pointer, and the search
        // goes on to what lies behind them.
        if (!g->raycastTarget || !it->rect->containsScreenPoint(screen)) continue;
        // The nearest control on the graphic's object or above it owns the hit.
        Selectable* owner = nullptr;
        for (const Object* o = &g->object(); o && !owner; o = o->parent()) {
            for (const auto& c : o->components())
                if (auto* s = componentAs<Selectable>(c.get()); s && s->alive()) {
                    owner = s;
                    break;
                }
            // The canvas object itself is still searched, but nothing above it, so a control
            // outside a canvas cannot claim a hit inside it. A nested canvas ends the search as
            // well.
            if (o->getComponent<Canvas>()) break;
        }
        if (!owner) return nullptr;  // a plain picture catches the press
        // A control that is not interactable (or disabled) lets the press through.
        if (owner->isInteractable()) return owner;
    }
    return nullptr;
}

// Without a rectangle on the control, the local point keeps its default value.
PointerEvent UISystem::event(int64_t id, Vec2 screen, const Selectable& s) const {
    PointerEvent e;
    e.id = id;
    e.screen = screen;
    if (const RectTransform* r = s.getComponent<RectTransform>())
        e.local = r->screenToLocal(screen);
    return e;
}

void UISystem::pointerDown(int64_t id, Vec2 screen) {
    // A second press with the same id first releases the control held before, so its pressed count
    // does not stay raised.
    pointerCancel(id);
    layout();
    Selectable* s = hit(screen);
    if (!s) return;
    pointers_[id] = {Ref<Selectable>(s)};
    // This is a count, not a flag: with two fingers on one control it is 2, and lifting one leaves
    // 1, so the control still counts as pressed.
    ++s->pressed_;
    s->refreshTint();
    s->pointerDown(event(id, screen, *s));
}

// The move goes to the captured control without a new hit test, so a drag continues after the
// pointer leaves the control. If the control is gone or disabled, the capture ends.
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
    // The reference is copied out because erasing the entry destroys it. Erasing before the
    // callbacks means a handler that calls back in with this id finds no capture.
    Ref<Selectable> held = it->second.control;
    pointers_.erase(it);
    Selectable* s = held.get();
    if (!s) return;
    s->pressed_ = std::max(0, s->pressed_ - 1);
    s->refreshTint();
    // The release is tested against current positions, since the control may have moved since the
    // last layout.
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
        // The control gets the same release call as for a normal lift, but with a point far off
        // screen and the over flag false.
        s->pointerUp(event(id, {-1e9f, -1e9f}, *s), false);
    }
}

}  // namespace eng
