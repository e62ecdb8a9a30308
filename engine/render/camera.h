#pragma once
/// The orthographic camera, and the follow camera that steers it toward a group of
/// targets with smoothing and a shake stage.
#include <vector>

#include "engine/render/view.h"
#include "engine/scene/reflection.h"

namespace eng {

class RenderSystem;

class Camera : public Component {
    ENG_COMPONENT(Camera)
  public:
    Camera();
    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor{30, 34, 44, 1};

    /// The camera that draws: the first active one tagged "MainCamera", else the first
    /// active one; nullptr when there is none.
    static Camera* main(const Scene& scene);
    Vec2 position() const { return transform().position().xy(); }
    Vec2 up() const { return transform().up(); }
    Vec2 right() const { return transform().right(); }
    View view(Size screen) const;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Camera>& t) {
        t.field("orthographicSize", &Camera::orthographicSize)
            .field("backgroundColor", &Camera::backgroundColor);
    }

  private:
    friend class RenderSystem;
    static Camera* pick(const std::vector<Camera*>& candidates);
    uint64_t order_;  // creation order
    RenderSystem* system_ = nullptr;
};

/// The follow camera's shake: noise scaled by the two gains (0 amplitude: still).
class CameraNoise : public Component {
    ENG_COMPONENT(CameraNoise)
  public:
    float amplitudeGain = 0;
    float frequencyGain = 1;
    float amplitude = 0.25f;  // world units at gain 1
    float frequency = 1.0f;   // cycles per second at gain 1

    /// Offset at this moment; advances the noise clock by `dt` x frequency gain.
    Vec2 sample(float dt);

    static void describe(TypeInfo<CameraNoise>& t) {
        t.field("amplitudeGain", &CameraNoise::amplitudeGain)
            .field("frequencyGain", &CameraNoise::frequencyGain)
            .field("amplitude", &CameraNoise::amplitude)
            .field("frequency", &CameraNoise::frequency);
    }

  private:
    float clock_ = 0;
};

/// A member of the follow camera's group. The camera centres on the weighted positions;
/// the radius is kept with the member for framing.
struct FollowTarget {
    Ref<Object> target;
    float weight = 1;
    float radius = 1;
};

template <>
struct FieldCodec<FollowTarget> {
    static void read(FollowTarget& v, const Json& j, LoadContext& c);
    static Json write(const FollowTarget& v);
    static void copy(FollowTarget& dst, const FollowTarget& src, CopyContext& ctx) {
        dst.weight = src.weight;
        dst.radius = src.radius;
        FieldCodec<Ref<Object>>::copy(dst.target, src.target, ctx);
    }
};

/// While its object is active and it is enabled, moves `camera` (the main camera when
/// empty) toward the weighted centre of the active targets, smoothed over `smoothing`
/// seconds, then adds the shake of the `CameraNoise` on the same object.
class FollowCamera : public Component {
    ENG_COMPONENT(FollowCamera)
  public:
    Ref<Camera> camera;
    std::vector<FollowTarget> targets;
    float smoothing = 0.3f;
    Vec2 offset;

    void addMember(Object& o, float weight = 1, float radius = 1);
    void removeMember(const Object& o);
    CameraNoise* noise() const { return getComponent<CameraNoise>(); }

    void onEnable() override;
    void lateUpdate() override;

    static void describe(TypeInfo<FollowCamera>& t) {
        t.ref("camera", &FollowCamera::camera)
            .field("targets", &FollowCamera::targets)
            .field("smoothing", &FollowCamera::smoothing)
            .field("offset", &FollowCamera::offset);
    }

  private:
    Camera* driven() const;
    bool hasBase_ = false;
    Vec2 base_, velocity_;
};

}  // namespace eng
