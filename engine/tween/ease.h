#pragma once
// Eases: small functions over normalised progress (0 at the start, 1 at the end). The Back
// family overshoots by an amount that callers may change.

#include <cstdint>

#include "engine/core/enum_info.h"

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

inline constexpr float DefaultOvershoot = 1.70158f;
inline constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress at t; overshoot is read by the Back eases only.
[[nodiscard]] float EvaluateEase(Ease ease, float t, float overshoot = DefaultOvershoot);

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic,
                    OutCubic, InOutCubic, InBack, OutBack, InOutBack);
