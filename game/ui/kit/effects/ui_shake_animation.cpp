/*
 * Moves the angle by a signed step each frame, clamps it and flips the sign at a limit. Stop
 * clears isPlaying itself, which makes Update return early.
 */
#include "game/ui/kit/effects/ui_shake_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

void UIShakeAnimation::Reflect(engine::TypeBuilder<UIShakeAnimation>& type) {
    type.Base<UIAnimation>()
        .Field("speed", &UIShakeAnimation::speed)
        .Field("limit", &UIShakeAnimation::limit);
}

void UIShakeAnimation::Update() {
    if (!isPlaying) {
        return;
    }
    // With limit 30, an angle of 29.5 and a step of 1.2 give exactly 30, which the test below
    // needs. limit must not be negative.
    currentRotation =
        std::clamp(currentRotation + speed * engine::Time::UnscaledDeltaTime() * direction, -limit, limit);
    GetTransform().SetRotation(engine::math::Euler(0.0f, 0.0f, currentRotation));
    // Only an angle the clamp has pinned at a limit turns the shake back.
    if (std::abs(std::abs(currentRotation) - limit) < std::numeric_limits<float>::denorm_min()) {
        direction = -direction;
    }
}

void UIShakeAnimation::Stop() {
    isPlaying = false;
    GetTransform().SetRotation(engine::math::Identity());
}
