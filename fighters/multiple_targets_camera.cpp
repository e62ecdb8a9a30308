/*
 * Follows a group of targets with one camera. Each `lateUpdate` builds a box around the live
 * targets, passes its centre to `smoothDamp`, whose velocity the component keeps from frame to
 * frame, then eases the zoom by the box's larger side. `awake` and `onDestroy` keep `Instance`
 * pointing at a single driver.
 */
#include "fighters/multiple_targets_camera.h"

#include <algorithm>

#include "engine/scene/scene.h"

eng::Ref<MultipleTargetsCamera> MultipleTargetsCamera::Instance;

eng::Vec3 smoothDamp(eng::Vec3 current, eng::Vec3 target, eng::Vec3& velocity, float smoothTime,
                     float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const eng::Vec3 change = current - target;
    const eng::Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * e;
    eng::Vec3 out = target + (change + temp) * e;
    // Never overshoot the target.
    const eng::Vec3 toTarget = target - current, past = out - target;
    // A positive dot product means the step went past the target; it then lands exactly there and
    // the velocity becomes zero.
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
        out = target;
        velocity = (out - target) * (1 / dt);
    }
    return out;
}

void MultipleTargetsCamera::awake() {
    if (!Instance) {
        Instance = this;
        return;
    }
    if (Instance.get() != this) scene().destroy(object());
}

void MultipleTargetsCamera::onDestroy() {
    // A duplicate destroyed by `awake` also comes through here and must not clear the first
    // driver's reference.
    if (Instance.get() == this) Instance = nullptr;
}

void MultipleTargetsCamera::lateUpdate() {
    // The box starts as a point at the first live target and grows to hold the others.
    bool any = false;
    eng::Vec2 lo, hi;
    for (const auto& t : targets) {
        if (!t) continue;
        const eng::Vec2 p = t->transform().position().xy();
        if (!any) {
            lo = hi = p;
            any = true;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // With no live target both position and zoom stay as they are.
    if (!any) return;

    const float dt = scene().time().deltaTime;
    const eng::Vec2 centre = (lo + hi) * 0.5f;
    // The current z is also the target z, so the smoothing keeps the camera's depth.
    const eng::Vec3 here = transform().position();
    transform().setPosition(
        smoothDamp(here, {centre.x, centre.y, here.z}, velocity, smoothing, dt));

    if (!camera) return;
    const float width = hi.x - lo.x, height = hi.y - lo.y;
    const float g = width > height ? width : height;
    // With the default limits a spread of 9 gives size 7, and 15 gives t = 0.75 and size 7 + 8 *
    // 0.75 = 13.
    const float t = g < minDistanceForZoom ? 0 : g / maxPossibleDistance;
    const float wanted = minSize + (maxSize - minSize) * std::clamp(t, 0.0f, 1.0f);
    // The frame time is the share of the gap closed: 0.02 s closes 2% of it. The clamp stops a
    // frame longer than a second from overshooting.
    const float k = std::clamp(dt, 0.0f, 1.0f);
    camera->orthographicSize += (wanted - camera->orthographicSize) * k;
}

void MultipleTargetsCamera::describe(eng::TypeInfo<MultipleTargetsCamera>& t) {
    t.ref("camera", &MultipleTargetsCamera::camera)
        .field("minDistanceForZoom", &MultipleTargetsCamera::minDistanceForZoom)
        .field("maxPossibleDistance", &MultipleTargetsCamera::maxPossibleDistance)
        .field("smoothing", &MultipleTargetsCamera::smoothing)
        .field("minSize", &MultipleTargetsCamera::minSize)
        .field("maxSize", &MultipleTargetsCamera::maxSize)
        .ref("targets", &MultipleTargetsCamera::targets);
}
