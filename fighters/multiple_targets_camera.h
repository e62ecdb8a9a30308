#pragma once
/// Keeps the battle camera centred on a set of targets and zooms out as they spread:
/// after all per-frame work the camera's object is smoothed toward the centre of the
/// targets' bounding box, and the orthographic size eases toward a size between
/// `minSize` and `maxSize` chosen by the box's larger side.
#include <vector>

#include "engine/render/camera.h"

class MultipleTargetsCamera : public eng::Component {
    ENG_COMPONENT(MultipleTargetsCamera)
  public:
    /// The live camera driver; a second one destroys its own object.
    static eng::Ref<MultipleTargetsCamera> Instance;

    eng::Ref<eng::Camera> camera;
    float minDistanceForZoom = 10;   // world units: spreads below this keep the closest zoom
    float maxPossibleDistance = 20;  // world units: the spread at which the zoom is widest
    float smoothing = 0.5f;          // seconds the camera takes to catch up
    float minSize = 7;               // camera half-height, world units, at the closest zoom
    float maxSize = 15;              // camera half-height, world units, at the widest zoom
    std::vector<eng::Ref<eng::Object>> targets;  // destroyed targets are skipped
    eng::Vec3 velocity;                          // the smoothing state, units per second (run time)

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    static void describe(eng::TypeInfo<MultipleTargetsCamera>& t);
};

/// A critically damped step from `current` toward `target` (the smooth-damp of game
/// engines), `velocity` carrying the state between steps.
eng::Vec3 smoothDamp(eng::Vec3 current, eng::Vec3 target, eng::Vec3& velocity, float smoothTime,
                     float dt);
