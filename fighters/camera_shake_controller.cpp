/*
 * Drives the camera's noise from a countdown: activeShake() fills it, and update() applies the
 * gains until it runs out, then silences the noise.
 */
#include "fighters/camera_shake_controller.h"

#include "engine/scene/scene.h"

void CameraShakeController::start() {
    if (VirtualCamera) virtualCameraNoise = VirtualCamera->noise();
}

void CameraShakeController::update() {
    if (!VirtualCamera || !virtualCameraNoise) return;
    if (ShakeElapsedTime > 0) {
        virtualCameraNoise->amplitudeGain = ShakeAmplitude;
        virtualCameraNoise->frequencyGain = ShakeFrequency;
        // At 60 frames per second, 0.3 s gives about 18 shaking frames.
        ShakeElapsedTime -= scene().time().deltaTime;
    } else {
        virtualCameraNoise->amplitudeGain = 0;
        ShakeElapsedTime = 0;
    }
}

void CameraShakeController::activeShake() {
    // Assigned, not added, so rapid hits never build up a longer shake.
    ShakeElapsedTime = ShakeDuration;
}

void CameraShakeController::describe(eng::TypeInfo<CameraShakeController>& t) {
    t.field("ShakeDuration", &CameraShakeController::ShakeDuration)
        .field("ShakeAmplitude", &CameraShakeController::ShakeAmplitude)
        .field("ShakeFrequency", &CameraShakeController::ShakeFrequency)
        .field("ShakeElapsedTime", &CameraShakeController::ShakeElapsedTime)
        .ref("VirtualCamera", &CameraShakeController::VirtualCamera);
}
