/*
 * Answers each blink request by tweening the weight of the object's post-processing volume to zero
 * over animationDuration. Awake finds the volume and subscribes; without a volume a request does
 * nothing.
 */
#include "game/camera/camera_blink.h"

#include "engine/core/log.h"
#include "engine/render/components/post_process_volume.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/tween/tweens.h"
#include "game/core/events/camera_events.h"

void CameraBlink::Awake() {
    volume = GetComponent<engine::PostProcessVolume>();
    if (engine::PostProcessVolume* found = volume.Get()) {
        // Starts at zero so the effect does not show before the first request, whatever weight the
        // scene gave it.
        found->SetWeight(0.0f);
    } else {
        engine::Log::Error("CameraBlink on '" + GetGameObject().Path() +
                           "' needs a PostProcessVolume on the same object; it will not flash.");
    }
    Keep(CameraBlinkRequested::Subscribe<&CameraBlink::OnCameraBlinkRequested>(this));
}

void CameraBlink::OnCameraBlinkRequested() {
    engine::PostProcessVolume* target = volume.Get();
    if (target == nullptr) {
        return;
    }
    target->SetWeight(1.0f);
    animationSequence.Complete();
    // The tween runs on after this call, so its lambdas hold a reference they can test: once the
    // volume is destroyed, the getter returns 0 and the setter does nothing.
    engine::Ref<engine::PostProcessVolume> weak = target;
    animationSequence =
        engine::Tweens::Sequence()
            .Append(engine::Tweens::To([weak] { return weak.Get() != nullptr ? weak.Get()->Weight() : 0.0f; },
                                       [weak](float w) {
                                           if (engine::PostProcessVolume* v = weak.Get()) {
                                               v->SetWeight(w);
                                           }
                                       },
                                       0.0f, animationDuration))
            .SetTarget(*this);
}

void CameraBlink::Reflect(engine::TypeBuilder<CameraBlink>& type) {
    type.Field("animationDuration", &CameraBlink::animationDuration);
}
