#pragma once
// Why a run was lost, as the player is told: the giant was too small or too big for an obstacle,
// it fell off the track or into a gap, or its crowd was lost.

#include <cstdint>
#include <string_view>

#include "engine/core/enum_info.h"

enum class FailReason : int32_t { TooSmall = 0, TooBig = 1, Fell = 2, CrowdLost = 3 };
ENGINE_REFLECT_ENUM(FailReason, TooSmall, TooBig, Fell, CrowdLost);

// The localization key of the words shown for a reason.
[[nodiscard]] constexpr std::string_view FailReasonKey(FailReason reason) {
    switch (reason) {
        case FailReason::TooSmall:
            return "FailTooSmall";
        case FailReason::TooBig:
            return "FailTooBig";
        case FailReason::Fell:
            return "FailFell";
        case FailReason::CrowdLost:
            return "FailCrowdLost";
    }
    return "LevelFailed";
}
