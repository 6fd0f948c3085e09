#pragma once
// Flashes the screen: the post-processing volume on the same object jumps to full weight and
// fades back to nothing.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class PostProcessVolume;
}

class CameraBlink : public engine::Component {
    ENGINE_COMPONENT(CameraBlink)
public:
    float animationDuration = 0.25f;
    // The volume on the same object, found at creation.
    engine::Ref<engine::PostProcessVolume> volume;
    engine::SequenceHandle animationSequence;

    void Awake() override;

private:
    void OnCameraBlinkRequested();
};
