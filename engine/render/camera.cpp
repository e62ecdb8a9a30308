/*
 * Chooses the camera to draw with, describes its view, and steers a camera after a weighted group
 * of targets. Cameras join the scene's render system while enabled, and pick() selects among them
 * by creation order. Each late update of the follow camera moves an unshaken base position toward
 * the group's centre with a spring, then writes base plus noise to the driven camera.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_system.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {
uint64_t nextCameraOrder = 0;
}

Camera::Camera() : order_(nextCameraOrder++) {}

void Camera::onEnable() {
    if (RenderSystem* rs = scene().system<RenderSystem>()) rs->addCamera(*this);
}

void Camera::onDisable() {
    if (system_) system_->removeCamera(*this);
}

// Compares creation numbers, so the order of the candidates does not matter. A tagged camera wins
// over an older untagged one.
Camera* Camera::pick(const std::vector<Camera*>& candidates) {
    Camera *tagged = nullptr, *first = nullptr;
    for (Camera* c : candidates) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (!first || c->order_ < first->order_) first = c;
        if (c->object().compareTag("MainCamera") && (!tagged || c->order_ < tagged->order_))
            tagged = c;
    }
    return tagged ? tagged : first;
}

Camera* Camera::main(const Scene& scene) {
    if (const RenderSystem* rs = scene.system<RenderSystem>()) return pick(rs->cameras());
    // Without a render system there is no list of registered cameras, so the scene is searched.
    return pick(scene.findObjectsOfType<Camera>());
}

View Camera::view(Size screen) const {
    View v;
    v.position = position();
    v.right = right();
    v.up = up();
    v.orthographicSize = orthographicSize;
    v.screen = screen;
    return v;
}

Vec2 CameraNoise::sample(float dt) {
    // The gain scales the clock's advance, not the accumulated time, so changing it alters the
    // speed without a jump in the offset.
    clock_ += dt * frequency * frequencyGain;
    // Sums of sines at unrelated rates: smooth, never repeating in a way the eye catches.
    const float t = clock_ * 6.2831853f;
    // The weights 0.6, 0.3 and 0.1 add up to 1, so each axis stays within amplitude times gain.
    const float x = 0.6f * std::sin(t * 1.0f) + 0.3f * std::sin(t * 2.31f + 1.3f) +
                    0.1f * std::sin(t * 4.77f + 0.4f);
    const float y = 0.6f * std::sin(t * 1.17f + 2.1f) + 0.3f * std::sin(t * 2.73f + 0.2f) +
                    0.1f * std::sin(t * 5.03f + 3.3f);
    return Vec2{x, y} * (amplitude * amplitudeGain);
}

void FieldCodec<FollowTarget>::read(FollowTarget& v, const Json& j, LoadContext& c) {
    detail::expect(j.is_object(), c, "an object {\"target\", \"weight\", \"radius\"}");
    if (j.contains("target")) {
        c.path.push_back("target");
        FieldCodec<Ref<Object>>::read(v.target, j["target"], c);
        c.path.pop_back();
    }
    if (j.contains("weight")) v.weight = detail::readFloat(j["weight"], c);
    if (j.contains("radius")) v.radius = detail::readFloat(j["radius"], c);
}

Json FieldCodec<FollowTarget>::write(const FollowTarget& v) {
    return Json{{"target", FieldCodec<Ref<Object>>::write(v.target)},
                {"weight", v.weight},
                {"radius", v.radius}};
}

void FollowCamera::addMember(Object& o, float weight, float radius) {
    // An object already in the group gets the new weight and radius instead of a second entry,
    // which would count it twice in the centre.
    for (FollowTarget& t : targets)
        if (t.target.get() == &o) {
            t.weight = weight;
            t.radius = radius;
            return;
        }
    targets.push_back({Ref<Object>(o), weight, radius});
}

void FollowCamera::removeMember(const Object& o) {
    std::erase_if(targets, [&](const FollowTarget& t) { return t.target.get() == &o; });
}

Camera* FollowCamera::driven() const {
    if (Camera* c = camera.get()) return c;
    return Camera::main(scene());
}

void FollowCamera::onEnable() {
    // Shown again: start from where the camera is, so that it does not jump.
    hasBase_ = false;
    velocity_ = {};
}

void FollowCamera::lateUpdate() {
    Camera* cam = driven();
    if (!cam) return;
    Transform& ct = cam->transform();
    const Vec3 now = ct.position();
    // The base is kept apart from the camera's position because that includes last frame's shake,
    // which would otherwise feed back into the spring.
    if (!hasBase_) {
        base_ = now.xy();
        hasBase_ = true;
    }
    float total = 0;
    Vec2 centre;
    for (const FollowTarget& t : targets) {
        const Object* o = t.target.get();
        // Skipped targets add nothing to the total either. Weight 1 at x = 0 and weight 3 at x = 8
        // centre on 6.
        if (!o || !o->activeInHierarchy() || t.weight <= 0) continue;
        centre += o->transform().position().xy() * t.weight;
        total += t.weight;
    }
    const float dt = scene().time().deltaTime;
    // With no usable target the base stays where it is, but shake is still added below.
    if (total > 0) {
        const Vec2 goal = centre / total + offset;
        // Critically damped spring toward the goal (the usual smooth-damp step).
        const float smooth = std::max(0.0001f, smoothing);
        const float omega = 2.0f / smooth;
        const float x = omega * dt;
        // Approximates exp(-x): x = 0.2 gives about 0.819. With a delta time of 0, k is 1 and the
        // base does not move.
        const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vec2 change = base_ - goal;
        const Vec2 temp = (velocity_ + change * omega) * dt;
        velocity_ = (velocity_ - temp * omega) * k;
        base_ = goal + (change + temp) * k;
    }
    Vec2 shake;
    if (CameraNoise* n = noise(); n && n->enabled()) shake = n->sample(dt);
    // The camera's own z is written back, so following changes only x and y.
    ct.setPosition({base_.x + shake.x, base_.y + shake.y, now.z});
}

}  // namespace eng
