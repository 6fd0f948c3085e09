/*
 * Forwards a component's questions to its owning object, reports enabled changes to the scene, and
 * ties its routines and delayed calls to what GetLife returns. The forwarding getters need an
 * owner; SetEnabled and IsActiveAndEnabled also work without one.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }

const std::string& Component::GetName() const { return owner->GetName(); }

bool Component::CompareTag(std::string_view tag) const { return owner->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    // The flag is stored before this call, so the scene's handler already sees the new value.
    // Without an owner or scene, or while the owner is constructing, the flag changes silently.
    if (owner != nullptr && owner->GetScene() != nullptr && !owner->constructing) {
        owner->GetScene()->OnComponentEnabledChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner != nullptr && owner->ActiveInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (owner == nullptr || !owner->ActiveInHierarchy()) {
        Log::Warning("A routine of " + std::string(ClassName()) + " on '" + GetName() +
                     "' was not started because its object is inactive.");
        return {};
    }
    return Routines::Start(GetLife(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Routines::Stop(handle); }

void Component::StopAllCoroutines() { Routines::StopAll(GetLife()); }

void Component::CancelInvoke() { DelayedCalls::CancelAll(GetLife()); }

}  // namespace engine
