#pragma once
// Turns animation events of scene objects into shake requests. ShakeGetCloser ignores objects far
// to the side of the track.

#include "engine/scene/component.h"

class CameraShakeTrigger : public engine::Component {
    ENGINE_COMPONENT(CameraShakeTrigger)
public:
    // Objects this far to the side (absolute x) or farther cause no shake.
    static constexpr float NearTrackDistance = 25.0f;

    void Shake(float intensity);
    void ShakeGetCloser(float intensity);
};
