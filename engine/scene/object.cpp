/*
 * Keeps the object tree and works out world placements lazily. A change to local values bumps a
 * version and marks the transform and the descendants that are up to date or watched as stale;
 * localToWorld() later recomposes the matrix through the parents. Poses held for the scene's
 * writer are written before a stale placement is worked out and before local values change, so old
 * poses never land on top of newer values. Active state runs downwards: setActive and setParent
 * end in refreshActive, which tells the scene and then visits the children. Callbacks may re-enter
 * this code, so state is set before they run and tested again afterwards.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace eng {

// ---- Transform ----

void Transform::changed() {
    ++version_;
    markDirty();
}

void Transform::markDirty() {
    // A stale transform's descendants are stale already; one watched may have a watched
    // one below.
    if (dirty_ && !watched_) return;
    dirty_ = true;
    // The watch is used up by this change: the stamp moves once, and further changes leave it
    // alone until the placement is read or watched again.
    watched_ = false;
    ++stamp_;
    for (Object* c : owner_->children()) c->transform().markDirty();
}

uint32_t Transform::watchPlacement() const {
    // A change above reaches every up-to-date transform and every watched one.
    for (const Object* o = owner_; o; o = o->parent()) {
        const Transform& t = o->transform();
        if (!t.dirty_ || t.watched_) break;
        // The mark has to go all the way up, because markDirty() stops at a stale, unwatched
        // transform and a change above it would never arrive here.
        t.watched_ = true;
    }
    return stamp_;
}

void Transform::writeHeldPoses() const {
    owner_->scene().writeHeldPoses();
}

void Transform::holdPose() {
    // Not changed(): the local values are still the old ones, so version_ stays put while the
    // placement goes stale.
    markDirty();
    held_ = true;
    owner_->scene().posesHeld_ = true;
}

// Every change first lets held poses be written: they were taken before it.
void Transform::setLocalPosition(Vec3 p) {
    writeHeldPoses();
    pos_ = p;
    changed();
}
void Transform::setLocalEulerAngles(Vec3 e) {
    writeHeldPoses();
    rot_ = e;
    changed();
}
void Transform::setLocalScale(Vec3 s) {
    writeHeldPoses();
    scale_ = s;
    changed();
}
void Transform::setLocal(Vec3 p, Vec3 e, Vec3 s) {
    writeHeldPoses();
    // One changed() for all three values moves version_ by one and walks the descendants once.
    pos_ = p, rot_ = e, scale_ = s;
    changed();
}

const Affine& Transform::localToWorld() const {
    if (dirty_) {
        writeHeldPoses();  // may bring this placement up to date itself
        if (!dirty_) return world_;
        Affine local = Affine::compose(pos_, rot_, scale_);
        Object* p = owner_->parent();
        // The recursion brings the ancestors up to date first. An up-to-date transform therefore
        // has no stale ancestor, which the early stops in markDirty() and watchPlacement() rely
        // on.
        world_ = p ? p->transform().localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::setPosition(Vec3 p) {
    Object* parent = owner_->parent();
    // Local positions are in the parent's space, so the world point goes through the parent's
    // inverse; at the top the two spaces are the same.
    setLocalPosition(parent ? parent->transform().worldToLocal().apply(p) : p);
}

float Transform::angle() const {
    const Affine& w = localToWorld();
    // The first matrix column is where the local x axis points: (0, 1) gives 90. The result lies
    // within -180 to 180.
    return std::atan2(w.m[1][0], w.m[0][0]) * kRadToDeg;
}

void Transform::setAngle(float degrees) {
    writeHeldPoses();
    // The loops below pick the short way round: from 170 to -170 the difference of -340 becomes
    // 20, and rot_.z grows by 20.
    float delta = degrees - angle();
    while (delta > 180) delta -= 360;
    while (delta < -180) delta += 360;
    // Below a mirror a turn about z shows the other way round on the plane.
    const bool flipped = (localToWorld().det2D() < 0) != (scale_.x * scale_.y < 0);
    // The object's own scale signs are taken out of the test, which leaves mirrors above it. Below
    // a parent with x scale -1, a world turn of 30 is a local turn of -30.
    rot_.z += flipped ? -delta : delta;
    changed();
}

Vec2 Transform::right() const {
    const Affine& w = localToWorld();
    return Vec2{w.m[0][0], w.m[1][0]}.normalized();
}

Vec2 Transform::up() const {
    const Affine& w = localToWorld();
    return Vec2{w.m[0][1], w.m[1][1]}.normalized();
}

Vec3 Transform::lossyScale() const {
    const Affine& w = localToWorld();
    // Length of a matrix column, so the sign is lost: a scale of -2 reads as 2. setParent() puts
    // the sign back from the local scale.
    auto col = [&](int j) {
        return std::sqrt(w.m[0][j] * w.m[0][j] + w.m[1][j] * w.m[1][j] + w.m[2][j] * w.m[2][j]);
    };
    return {col(0), col(1), col(2)};
}

// ---- Object ----

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    transform_.owner_ = this;
}

Object::~Object() = default;

bool Object::isTemplate() const {
    return scene_->isTemplateStore();
}

void Object::setLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    // Compared after clamping, so asking for 40 on layer 31 notifies no system.
    if (layer == layer_) return;
    layer_ = layer;
    if (!isTemplate())
        for (const auto& s : scene_->systems_) s->layerChanged(*this);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Below an inactive parent just the flag changes; it takes effect when the parent becomes
    // active.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !isTemplate() && alive() && !dying_;
    // Children depend on this value alone from above, so if it stands, the whole subtree stands.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now)
        scene_->activate(*this);
    else
        scene_->deactivate(*this);
    // A callback above may have changed the state again; children follow what holds now.
    std::vector<Object*> kids = children_;
    // The copied list survives callbacks that add or move children; one that has moved elsewhere
    // is skipped, as setParent() refreshed it there.
    for (Object* c : kids)
        if (c->parent_ == this) c->refreshActive(activeInHierarchy_);
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::setParent(Object* parent, bool worldPositionStays) {
    // A descendant as parent would close a loop, and the walks up through parent_ would never end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    if (parent && parent->scene_ != scene_) return;
    // A callback of a running destroy moves nothing out of the dying objects, nor into them:
    // the destroy would kill an object in a live parent, or leave one under a killed one.
    if (dying_ || (parent && parent->dying_)) return;
    scene_->writeHeldPoses();  // they were taken below the old parent
    // Read before parent_ changes; afterwards the same calls would answer for the new place.
    const Vec3 worldPos = transform_.position();
    const float worldAngle = transform_.angle();
    const Vec3 worldScale = transform_.lossyScale();

    ++scene_->structureVersion_;
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    from.erase(std::remove(from.begin(), from.end(), this), from.end());
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
    transform_.dirty_ = false;  // force the walk below to reach every descendant
    transform_.markDirty();

    if (worldPositionStays) {
        Vec3 s = transform_.scale_;
        if (parent_) {
            const Vec3 ps = parent_->transform_.lossyScale();
            auto div = [](float a, float b, float keep) { return b > 1e-6f ? a / b : keep; };
            // Below a parent of world scale 3, a world scale of 6 becomes 2, or -2 if the local
            // scale was negative. A parent scale of 1e-6 or less cannot be divided by, so the
            // local value stays.
            s = {std::copysign(div(worldScale.x, ps.x, s.x), s.x),
                 std::copysign(div(worldScale.y, ps.y, s.y), s.y),
                 std::copysign(div(worldScale.z, ps.z, s.z), s.z)};
        }
        transform_.scale_ = s;
        // The scale was written directly, so the cached matrix must go stale before setAngle()
        // measures from it.
        transform_.changed();
        transform_.setPosition(worldPos);
        transform_.setAngle(worldAngle);
    } else {
        transform_.changed();
    }
    // Comes last so that activation callbacks find the object in its new place with its final
    // values.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Component& Object::addComponent(const TypeDesc& type) {
    std::unique_ptr<Component> c = type.create();
    Component& ref = *c;
    attachComponent(std::move(c));
    if (activeInHierarchy_) {
        if (!ref.awoken_) {
            // Set before the call, so code run from awake() already finds the component awoken.
            ref.awoken_ = true;
            ref.awake();
        }
        // awake() may have disabled the component, deactivated the object or got the component
        // enabled already, hence the fresh tests.
        if (ref.enabled_ && activeInHierarchy_ && !ref.enabledCalled_) scene_->enableComponent(ref);
    }
    return ref;
}

void Object::attachComponent(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->serial_ = scene_->nextSerial_++;
    Component& ref = *c;
    components_.push_back(std::move(c));
    ++scene_->structureVersion_;
    if (!isTemplate()) scene_->registerComponent(ref);
}

Object* Object::find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        // Empty parts are skipped: "/Chest//Arm" finds the same as "Chest/Arm", and an empty path
        // returns this object.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (const Object* c : cur->children_)
            if (c->name_ == part) {
                // The first child of that name wins. If it lacks the rest of the path, a later
                // sibling of the same name is not tried.
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

std::string Object::path() const {
    std::string p;
    for (const Object* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

void Object::sendMessage(std::string_view name) {
    // A handler that takes a float receives 0 here.
    dispatchMessage(name, 0, false);
}
void Object::sendMessage(std::string_view name, float value) {
    dispatchMessage(name, value, true);
}

void Object::dispatchMessage(std::string_view name, float value, bool) {
    // By index: a handler may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        // Growing the vector moves the owning pointers, not the components, so c stays valid
        // during the call. Components added by a handler are reached too, as the size is read
        // again each round.
        Component* c = components_[i].get();
        if (!c->alive()) continue;
        if (const MessageDesc* m = c->type().message(name)) m->call(*c, value);
    }
}

}  // namespace eng
