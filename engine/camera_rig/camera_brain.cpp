#include "engine/camera_rig/camera_brain.h"

#include <algorithm>

#include "engine/render/components/camera.h"
#include "engine/scene/reflect.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Never destroyed: scenes torn down at process exit still unlist their components here.
std::vector<CameraBrain*>& Brains() {
    // A union does not destroy its members by itself, so with the empty destructor the vector
    // outlives static teardown.
    union Storage {
        std::vector<CameraBrain*> list;
        Storage() : list() {}
        ~Storage() {}
    };
    static Storage storage;
    return storage.list;
}

float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Starts and ends with zero slope: 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 stays 0.5.
    return t * t * (3.0f - 2.0f * t);
}

// Turns a toward b by a share of the angle between them; opposite directions go round sideways,
// about the world's up axis, rather than through the point between them.
Vector3 SlerpDirection(const Vector3& a, const Vector3& b, float weight) {
    const float cosAngle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    // Expects unit vectors. When they nearly coincide, their cross product is too short to give a
    // reliable axis, and a plain mix is close enough.
    if (cosAngle > 0.9999f) {
        return glm::normalize(glm::mix(a, b, weight));
    }
    Vector3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-4f) {
        // For opposite directions the angle is 180 degrees, so weight 0.5 ends a quarter turn to
        // the side. If a itself points straight up or down, this product vanishes too and the x
        // axis is used.
        axis = glm::cross(Vector3(0, 1, 0), a);
        if (glm::length(axis) < 1e-4f) {
            axis = Vector3(1, 0, 0);
        }
    }
    return glm::angleAxis(std::acos(cosAngle) * weight, glm::normalize(axis)) * a;
}

CameraPose Lerp(const CameraPose& from, const CameraPose& to, float weight) {
    CameraPose pose;
    pose.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight;
    const Vector3 fromArm = from.position - from.lookAtPoint;
    const Vector3 toArm = to.position - to.lookAtPoint;
    // Without a target on both sides, or with a camera sitting on its target, there is no arm to
    // swing, so position and rotation blend directly.
    if (!from.hasLookAt || !to.hasLookAt || glm::length(fromArm) < 1e-4f || glm::length(toArm) < 1e-4f) {
        pose.position = glm::mix(from.position, to.position, weight);
        pose.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, weight));
        return pose;
    }
    // Swing around the blended target at a blended distance, and keep it in view; what each
    // camera adds to looking straight at its target (damping lag, noise) blends on top.
    pose.hasLookAt = true;
    pose.lookAtPoint = glm::mix(from.lookAtPoint, to.lookAtPoint, weight);
    const Vector3 direction = SlerpDirection(glm::normalize(fromArm), glm::normalize(toArm), weight);
    pose.position = pose.lookAtPoint + direction * glm::mix(glm::length(fromArm), glm::length(toArm), weight);
    // What remains of each rotation once looking straight at the target is taken out. It is
    // blended by itself and put back on top of the new look direction.
    const Quaternion fromRest = glm::inverse(math::LookRotation(-fromArm)) * from.rotation;
    const Quaternion toRest = glm::inverse(math::LookRotation(-toArm)) * to.rotation;
    pose.rotation = glm::normalize(math::LookRotation(-direction) * glm::slerp(fromRest, toRest, weight));
    return pose;
}

}  // namespace

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& type) {
    type.Field("defaultBlend", &CameraBrain::defaultBlend);
}

CameraBrain::~CameraBrain() {
    if (listIndex >= 0) {
        OnDisable();
    }
}

void CameraBrain::OnEnable() {
    if (listIndex < 0) {
        listIndex = static_cast<int>(Brains().size());
        Brains().push_back(this);
    }
}

void CameraBrain::OnDisable() {
    if (listIndex < 0) {
        return;
    }
    auto& list = Brains();
    // The last brain fills the gap, so removal needs no search but changes the order: A, B, C
    // without A becomes C, B. The own index is cleared last, because this brain may itself be the
    // last entry.
    list[static_cast<size_t>(listIndex)] = list.back();
    list[static_cast<size_t>(listIndex)]->listIndex = listIndex;
    list.pop_back();
    listIndex = -1;
}

float CameraBrain::BlendWeight() const {
    return IsBlending() ? EaseInOut(blendElapsed / blendDuration) : 1.0f;
}

bool CameraBrain::IsLive(const VirtualCamera& camera) {
    return std::any_of(Brains().begin(), Brains().end(),
                       [&](const CameraBrain* brain) { return brain->LiveCamera() == &camera; });
}

VirtualCamera* CameraBrain::Choose() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : VirtualCamera::EnabledCameras()) {
        // Among equal priorities the higher activation order wins. With no enabled camera the
        // result is null.
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->ActivationOrder() > best->ActivationOrder())) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::Advance(float deltaTime) {
    VirtualCamera* best = Choose();
    if (best != live.Get()) {
        const float blend =
            best != nullptr && best->BlendInTime() >= 0.0f ? best->BlendInTime() : defaultBlend;
        if (best != nullptr && hasOutput && blend > 0.0f) {
            VirtualCamera* previous = live.Get();
            // From a camera that is itself mid-blend, or gone, the blend starts from what is shown.
            blendFrom = IsBlending() ? nullptr : previous;
            blendStart = output;
            blendElapsed = 0.0f;
            blendDuration = blend;
        } else {
            blendFrom = nullptr;
            blendDuration = 0.0f;
        }
        live = best;
    }
    VirtualCamera* camera = live.Get();
    if (camera == nullptr) {
        blendDuration = 0.0f;
        return;
    }
    if (IsBlending()) {
        blendElapsed += deltaTime;
        if (blendElapsed >= blendDuration - 1e-5f) {  // frames of 1/60 s add up a little short
            blendDuration = 0.0f;
            blendFrom = nullptr;
        }
    }
    if (IsBlending()) {
        if (VirtualCamera* from = blendFrom.Get()) {
            blendStart = from->State();
        }
        output = Lerp(blendStart, camera->State(), BlendWeight());
    } else {
        output = camera->State();
    }
    hasOutput = true;
    GetTransform().SetPositionAndRotation(output.position, output.rotation);
    // The lens may sit on a child, so that a shake can move it about the pose written here.
    Camera* lens = GetComponent<Camera>();
    if (lens == nullptr) {
        lens = GetComponentInChildren<Camera>();
    }
    if (lens != nullptr) {
        lens->SetFieldOfView(output.fieldOfView);
    }
}

void CameraBrain::AdvanceAll(float deltaTime) {
    // Cameras go first, so that the brains read this frame's poses and not those of the frame
    // before.
    for (VirtualCamera* camera : VirtualCamera::EnabledCameras()) {
        camera->Advance(deltaTime);
    }
    for (CameraBrain* brain : Brains()) {
        brain->Advance(deltaTime);
    }
}

}  // namespace engine
