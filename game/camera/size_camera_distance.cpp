/*
 * Scales the rig camera's original follow offset by a factor that eases between sizes. Size events
 * only choose a new target; Update advances the ease and Apply writes the result. A spawn skips
 * the ease and applies the factor 1 directly.
 */
#include "game/camera/size_camera_distance.h"

#include <algorithm>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "game/camera/rig_camera.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"

void SizeCameraDistance::Awake() {
    Events& hub = RequireHub("SizeCameraDistance");
    camera = FindRigCamera(*this, "SizeCameraDistance");
    if (engine::VirtualCamera* rig = camera.Get()) {
        // Read before any scaling, since every later offset is a multiple of it. Without a rig it
        // stays zero and Apply writes nothing.
        averageOffset = rig->FollowOffset();
    }
    Keep(hub.Big.Subscribe<&SizeCameraDistance::OnBig>(this));
    Keep(hub.Small.Subscribe<&SizeCameraDistance::OnSmall>(this));
    Keep(hub.Average.Subscribe<&SizeCameraDistance::OnAverage>(this));
    Keep(hub.LevelSpawned.Subscribe<&SizeCameraDistance::OnLevelSpawned>(this));
}

void SizeCameraDistance::OnBig() {
    EaseTo(bigDistance);
}

void SizeCameraDistance::OnSmall() {
    EaseTo(smallDistance);
}

void SizeCameraDistance::OnAverage() {
    EaseTo(1.0f);
}

void SizeCameraDistance::OnLevelSpawned(CustomLevel* /*level*/) {
    // Every spawn (a revive too) starts the giant at the average size.
    distance = from = to = 1.0f;
    // Marks the ease as finished, so one still running cannot carry on after the spawn.
    progress = 1.0f;
    Apply();
}

void SizeCameraDistance::EaseTo(float factor) {
    // A repeated event for the same size must not restart an ease under way. Exact comparison
    // works because to holds a copy of the factor.
    if (factor == to) {
        return;
    }
    // Starts from the current factor, not the old target, so a change of size halfway through
    // causes no jump.
    from = distance;
    to = factor;
    progress = 0.0f;
}

void SizeCameraDistance::Update() {
    if (progress >= 1.0f) {
        return;
    }
    // A duration of zero or less finishes at once and avoids the division.
    progress = easeSeconds > 0.0f ? std::min(1.0f, progress + engine::Time::DeltaTime() / easeSeconds) : 1.0f;
    // Smooth at both ends: no jump when it starts or when it settles.
    const float eased = progress * progress * (3.0f - 2.0f * progress);
    // From 1 to 1.16, a progress of 0.25 eases to about 0.156 and gives a factor of 1.025.
    distance = from + (to - from) * eased;
    Apply();
}

void SizeCameraDistance::Apply() {
    if (engine::VirtualCamera* rig = camera.Get()) {
        // Multiplies the stored average, not the current offset, so factors do not compound.
        rig->SetFollowOffset(averageOffset * distance);
    }
}

void SizeCameraDistance::Reflect(engine::TypeBuilder<SizeCameraDistance>& type) {
    type.Field("bigDistance", &SizeCameraDistance::bigDistance)
        .Field("smallDistance", &SizeCameraDistance::smallDistance)
        .Field("easeSeconds", &SizeCameraDistance::easeSeconds);
}
