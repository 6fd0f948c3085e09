/*
 * Each Update adds speed times the frame time to a running angle and writes that angle as the
 * whole rotation, so x and y tilt become 0.
 */
#include "game/ui/kit/effects/ui_rotate_animation.h"

#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

void UIRotateAnimation::Reflect(engine::TypeBuilder<UIRotateAnimation>& type) {
    type.Base<UIAnimation>().Field("speed", &UIRotateAnimation::speed);
}

void UIRotateAnimation::Update() {
    if (!isPlaying) {
        return;
    }
    currentRotation += speed * engine::Time::UnscaledDeltaTime();
    GetTransform().SetRotation(engine::math::Euler(0.0f, 0.0f, currentRotation));
}
