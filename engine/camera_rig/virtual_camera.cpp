/*
 * Keeps the list of enabled cameras and moves each one toward its follow and look-at targets.
 * Advance and Snap both go through Move, which starts from the transform, closes part or all of
 * the gap, writes the steady pose back and stores it with noise added in state. Since noise stays
 * out of the transform, the next frame's damping starts from an unshaken pose. listIndex is the
 * camera's slot in the list, or -1 while it is not listed.
 */
#include "engine/camera_rig/virtual_camera.h"

#include <cmath>

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// ln(100): the remaining distance shrinks to 1 % over the damping time.
constexpr float CatchUp = 4.60517f;

// Never destroyed: scenes torn down at process exit still unlist their components here.
std::vector<VirtualCamera*>& Cameras() {
    union Storage {
        std::vector<VirtualCamera*> list;
        Storage() : list() {}
        ~Storage() {}
    };
    static Storage storage;
    return storage.list;
}

uint64_t& ActivationCounter() {
    static uint64_t counter = 0;
    return counter;
}

// The share of the remaining gap to close in this step. The exponential makes the result
// independent of the frame rate: with damping 1 and a resting target, a step of 0.5 s closes 90 %,
// and two of them leave 1 %, just as a single step of 1 s does. Zero or negative damping closes
// the whole gap and avoids the division.
float Approach(float damping, float deltaTime) {
    return damping <= 0.0f ? 1.0f : 1.0f - std::exp(-CatchUp * deltaTime / damping);
}

// Layers of the noise: relative frequencies and weights (the weights sum to 1, so a channel
// stays within [-1, 1]).
constexpr float LayerFrequency[3] = {1.0f, 2.31f, 4.67f};
constexpr float LayerWeight[3] = {0.55f, 0.30f, 0.15f};

float PhaseOf(uint64_t id, int channel, int layer) {
    // The factor 7 exceeds the three layers, so each pair of channel and layer gets its own salt:
    // channel 0 ends at 3 and channel 1 starts at 8.
    const auto salt = static_cast<uint64_t>(channel * 7 + layer + 1);
    uint64_t z = id * 0x9E3779B97F4A7C15ull + salt * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 31)) * 0x94D049BB133111EBull;
    z ^= z >> 29;
    // The shift leaves 24 bits, which a float holds exactly, so the fraction stays below 1 before
    // it is scaled to a full turn.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24) * 2.0f * math::Pi;
}

}  // namespace

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& type) {
    using V = VirtualCamera;
    type.Field("priority", &V::priority)
        .Field("follow", &V::follow)
        .Field("lookAt", &V::lookAt)
        .Field("lookAtOffset", &V::lookAtOffset)
        .Field("followOffset", &V::followOffset)
        .Field("followDamping", &V::followDamping)
        .Field("lookAtDamping", &V::lookAtDamping)
        .Field("fieldOfView", &V::fieldOfView)
        .Field("blendInTime", &V::blendInTime)
        .Field("noisePositionAmplitude", &V::noisePositionAmplitude)
        .Field("noiseRotationAmplitude", &V::noiseRotationAmplitude)
        .Field("noiseFrequency", &V::noiseFrequency)
        .Field("amplitudeGain", &V::amplitudeGain)
        .Field("frequencyGain", &V::frequencyGain);
}

VirtualCamera::~VirtualCamera() {
    if (listIndex >= 0) {
        OnDisable();
    }
}

void VirtualCamera::OnEnable() {
    if (listIndex < 0) {
        listIndex = static_cast<int>(Cameras().size());
        Cameras().push_back(this);
    }
    activation = ++ActivationCounter();
    // A camera that comes back starts from its transform, not from where it was shown last.
    state.position = GetTransform().Position();
    state.rotation = GetTransform().Rotation();
    state.fieldOfView = fieldOfView;
    // Forgetting the targets makes the next Move take them as new and jump to them instead of
    // damping from the old place.
    followId = 0;
    lookAtId = 0;
}

void VirtualCamera::OnDisable() {
    if (listIndex < 0) {
        return;
    }
    auto& list = Cameras();
    // The last entry fills the gap, so the list does not keep the order of enabling. Removing slot
    // 1 of four moves slot 3 there and gives it index 1. If this camera is itself the last, it
    // rewrites its own index, which is why listIndex is cleared only afterwards.
    list[static_cast<size_t>(listIndex)] = list.back();
    list[static_cast<size_t>(listIndex)]->listIndex = listIndex;
    list.pop_back();
    listIndex = -1;
}

const std::vector<VirtualCamera*>& VirtualCamera::EnabledCameras() {
    return Cameras();
}

void VirtualCamera::SetNoiseProfile(const Vector3& positionAmplitude, const Vector3& rotationAmplitude,
                                    float frequency) {
    noisePositionAmplitude = positionAmplitude;
    noiseRotationAmplitude = rotationAmplitude;
    noiseFrequency = frequency;
}

void VirtualCamera::Snap() {
    Move(0.0f, true);
}

void VirtualCamera::Advance(float deltaTime) {
    Move(deltaTime, false);
}

float VirtualCamera::Noise(int channel) const {
    float value = 0.0f;
    const double base = noiseTime * static_cast<double>(noiseFrequency) * 2.0 * math::Pi;
    for (int layer = 0; layer < 3; ++layer) {
        const double angle = base * LayerFrequency[layer] + PhaseOf(InstanceId(), channel, layer);
        value += LayerWeight[layer] * static_cast<float>(std::sin(angle));
    }
    return value;
}

void VirtualCamera::Move(float deltaTime, bool snap) {
    Transform& transform = GetTransform();
    Vector3 position = transform.Position();
    Quaternion rotation = transform.Rotation();

    Transform* followTarget = follow.Get();
    const uint64_t newFollowId = followTarget != nullptr ? followTarget->InstanceId() : 0;
    if (followTarget != nullptr) {
        const Vector3 target = followTarget->Position() + followOffset;
        if (snap || newFollowId != followId) {
            position = target;
        } else {
            for (int axis = 0; axis < 3; ++axis) {
                position[axis] += (target[axis] - position[axis]) * Approach(followDamping[axis], deltaTime);
            }
        }
    }
    // Stored even when it is 0, so a target that is cleared for a frame and then set again counts
    // as new.
    followId = newFollowId;

    Transform* lookTarget = lookAt.Get();
    const uint64_t newLookAtId = lookTarget != nullptr ? lookTarget->InstanceId() : 0;
    if (lookTarget != nullptr) {
        // Measured from the position already moved in this call, so the follow step has to come
        // first or the aim would lag behind.
        const Vector3 toTarget = lookTarget->Position() + lookAtOffset - position;
        if (glm::length(toTarget) > 1e-5f) {
            const Quaternion desired = math::LookRotation(toTarget);
            if (snap || newLookAtId != lookAtId) {
                rotation = desired;
            } else {
                rotation = glm::normalize(glm::slerp(rotation, desired, Approach(lookAtDamping, deltaTime)));
            }
        }
    }
    lookAtId = newLookAtId;

    if (position != transform.Position() || rotation != transform.Rotation()) {
        transform.SetPositionAndRotation(position, rotation);
    }

    // Summing scaled steps keeps the shake continuous when frequencyGain changes; multiplying the
    // total time by the gain would make it jump.
    noiseTime += static_cast<double>(deltaTime) * frequencyGain;
    state.position = position;
    state.rotation = rotation;
    state.fieldOfView = fieldOfView;
    state.hasLookAt = lookTarget != nullptr;
    state.lookAtPoint = lookTarget != nullptr ? lookTarget->Position() + lookAtOffset : Vector3(0.0f);
    if (amplitudeGain != 0.0f) {
        const Vector3 shift = Vector3(Noise(0), Noise(1), Noise(2)) * noisePositionAmplitude * amplitudeGain;
        const Vector3 turn = Vector3(Noise(3), Noise(4), Noise(5)) * noiseRotationAmplitude * amplitudeGain;
        state.position += rotation * shift;
        state.rotation = glm::normalize(rotation * math::Euler(turn));
    }
}

}  // namespace engine
