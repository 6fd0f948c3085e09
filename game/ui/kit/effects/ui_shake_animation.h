#pragma once
// Rocks its object about z between -limit and +limit while playing, in real (unscaled) frame
// time, turning back each time the angle is pinned at a limit. Stop straightens the object but
// keeps the angle and the direction, so the next Play goes on from where the shake was.

#include "game/ui/kit/effects/ui_animation.h"

class UIShakeAnimation : public UIAnimation {
    ENGINE_COMPONENT(UIShakeAnimation)
public:
    float speed = 0.0f;   // degrees per second
    float limit = 30.0f;  // degrees
    float direction = 1.0f;
    float currentRotation = 0.0f;

    void Update() override;
    void Stop() override;
};
