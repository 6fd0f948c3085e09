#pragma once
// Turns its object about z at a steady speed while playing, in real (unscaled) frame time.

#include "game/ui/kit/effects/ui_animation.h"

class UIRotateAnimation : public UIAnimation {
    ENGINE_COMPONENT(UIRotateAnimation)
public:
    float speed = 0.0f;  // degrees per second
    float currentRotation = 0.0f;

    void Update() override;
};
