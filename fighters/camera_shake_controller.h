#pragma once
/// Shakes the follow camera for `ShakeDuration` seconds after each hit on the player,
/// through the noise stage of the follow camera; a new hit restarts the full shake.
#include "engine/render/camera.h"

class CameraShakeController : public eng::Component {
    ENG_COMPONENT(CameraShakeController)
  public:
    float ShakeDuration = 0.3f;   // seconds one shake lasts
    float ShakeAmplitude = 1.2f;  // noise amplitude gain while shaking (a factor)
    float ShakeFrequency = 2.0f;  // noise frequency gain while shaking (a factor)
    float ShakeElapsedTime = 0;   // seconds of shaking left
    eng::Ref<eng::FollowCamera> VirtualCamera;
    eng::Ref<eng::CameraNoise> virtualCameraNoise;  // taken from VirtualCamera at start

    void activeShake();

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<CameraShakeController>& t);
};
