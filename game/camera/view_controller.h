#pragma once
// Drives the follow rig camera on its object: gives it the giant as follow and look-at target
// after each spawn, steps its priority down at the finish so that the finish camera takes over
// (and back up at the next transition), drops the targets when the giant falls, and shakes it
// through the rig's noise.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

class CustomLevel;
class CameraShakeRequested;
namespace engine {
class VirtualCamera;
}

class ViewController : public engine::Component {
    ENGINE_COMPONENT(ViewController)
public:
    static constexpr int FollowPriority = 5;
    static constexpr int FinishPriority = 0;

    // The rig camera on the same object, found at creation.
    engine::Ref<engine::VirtualCamera> _carViewCamera;
    // Seconds the noise keeps its gain.
    float shakeTimer = 0.0f;

    // Subscribes to the bus and the hub, which must exist already.
    void Awake() override;
    void Update() override;

    // Sets the noise's amplitude gain for the given seconds of game time.
    void ShakeCamera(float amplitude, float time);

private:
    void OnLevelFinished();
    void OnLevelTransitionStarted();
    void OnCameraShakeRequested(const CameraShakeRequested& e);
    void OnLevelSpawned(CustomLevel* level);
    void OnCameraStop();
    void OnCameraWin();
    engine::Routine AssignTargetWhenSpawned();
};
