#include "engine/camera_rig/camera_brain.h"

#include <algorithm>

#include "engine/scene/reflect.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Never destroyed: scenes torn down at process exit still unlist their components here.
std::vector<CameraBrain*>& Brains() {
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
    return t * t * (3.0f - 2.0f * t);
}

CameraPose Lerp(const CameraPose& from, const CameraPose& to, float weight) {
    CameraPose pose;
    pose.position = glm::mix(from.position, to.position, weight);
    pose.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, weight));
    pose.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight;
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
}

void CameraBrain::AdvanceAll(float deltaTime) {
    for (VirtualCamera* camera : VirtualCamera::EnabledCameras()) {
        camera->Advance(deltaTime);
    }
    for (CameraBrain* brain : Brains()) {
        brain->Advance(deltaTime);
    }
}

}  // namespace engine
