#pragma once
// A virtual camera: a pose the real camera can show. It follows a target at a world offset
// (damped per axis), turns toward a look-at target (damped) or a world offset from it, so a
// runner's camera can look ahead of its target's feet, has a field of view, and a noise
// channel that shakes it: smooth layered sines on position (in its own axes) and rotation,
// scaled by amplitudeGain (0 holds it still) and sped up by frequencyGain.
//
// The camera rig advances every enabled virtual camera after LateUpdate, whether shown or not,
// so a switch back blends from where it would be. The object's transform carries the damped
// pose; the noise is added on top in State(). Without a follow target the camera stays where
// it is: clearing the target freezes it. A new follow or look-at target is taken at once, without
// damping, so the view does not sweep across the level toward it.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct CameraPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    // The world point it looks at, when it has a look-at target: blends swing around it.
    bool hasLookAt = false;
    Vector3 lookAtPoint{0.0f};
};

class VirtualCamera : public Component {
    ENGINE_COMPONENT(VirtualCamera)

public:
    ~VirtualCamera() override;

    [[nodiscard]] int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    [[nodiscard]] Transform* Follow() const { return follow.Get(); }
    void SetFollow(Transform* target) { follow = target; }
    [[nodiscard]] Transform* LookAt() const { return lookAt.Get(); }
    void SetLookAt(Transform* target) { lookAt = target; }
    [[nodiscard]] const Vector3& LookAtOffset() const { return lookAtOffset; }
    void SetLookAtOffset(const Vector3& value) { lookAtOffset = value; }
    [[nodiscard]] const Vector3& FollowOffset() const { return followOffset; }
    void SetFollowOffset(const Vector3& value) { followOffset = value; }
    // Roughly the seconds each axis takes to catch up with the target (99 %); 0 follows rigidly.
    [[nodiscard]] const Vector3& FollowDamping() const { return followDamping; }
    void SetFollowDamping(const Vector3& value) { followDamping = value; }
    [[nodiscard]] float LookAtDamping() const { return lookAtDamping; }
    void SetLookAtDamping(float value) { lookAtDamping = value; }
    [[nodiscard]] float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    // Seconds of the blend when this camera goes live; negative: the brain's default.
    [[nodiscard]] float BlendInTime() const { return blendInTime; }
    void SetBlendInTime(float seconds) { blendInTime = seconds; }

    [[nodiscard]] float AmplitudeGain() const { return amplitudeGain; }
    void SetAmplitudeGain(float value) { amplitudeGain = value; }
    [[nodiscard]] float FrequencyGain() const { return frequencyGain; }
    void SetFrequencyGain(float value) { frequencyGain = value; }
    // The noise at gain 1: the largest offset per axis (units) and turn per axis (degrees).
    void SetNoiseProfile(const Vector3& positionAmplitude, const Vector3& rotationAmplitude, float frequency);

    // The pose to show, noise included.
    [[nodiscard]] const CameraPose& State() const { return state; }
    // Puts the camera onto its targets now, without damping.
    void Snap();

    void Advance(float deltaTime);
    // Enabled virtual cameras of active objects, and the order in which they were enabled.
    [[nodiscard]] static const std::vector<VirtualCamera*>& EnabledCameras();
    [[nodiscard]] uint64_t ActivationOrder() const { return activation; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Move(float deltaTime, bool snap);
    [[nodiscard]] float Noise(int channel) const;

    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0.0f, 5.0f, -10.0f};
    Vector3 lookAtOffset{0.0f};
    Vector3 followDamping{1.0f, 1.0f, 1.0f};
    float lookAtDamping = 0.5f;
    float fieldOfView = 60.0f;
    float blendInTime = -1.0f;
    Vector3 noisePositionAmplitude{0.0f};
    Vector3 noiseRotationAmplitude{0.0f};
    float noiseFrequency = 1.0f;
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    uint64_t followId = 0;
    uint64_t lookAtId = 0;
    double noiseTime = 0.0;
    uint64_t activation = 0;
    CameraPose state;
    int listIndex = -1;
};

}  // namespace engine
