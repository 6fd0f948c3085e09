#pragma once

#include <cstdint>

#include "engine/core/enum_info.h"

// The haptic types of the haptics library, with the same names and values, so a value is handed
// to the library unchanged.
enum class VibrationType : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};
ENGINE_REFLECT_ENUM(VibrationType, Selection, Success, Warning, Failure, LightImpact, MediumImpact,
                    HeavyImpact, None);
