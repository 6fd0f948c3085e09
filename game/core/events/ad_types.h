#pragma once
// The two kinds of full-screen ads and how an ad request ended. Only Watched grants a reward.

#include <cstdint>

#include "engine/core/enum_info.h"

enum class AdType : int32_t { Interstitial = 0, Rewarded = 1 };
ENGINE_REFLECT_ENUM(AdType, Interstitial, Rewarded);

enum class AdResult : int32_t { NoConnection = 0, NotReady = 1, Skipped = 2, Watched = 3 };
ENGINE_REFLECT_ENUM(AdResult, NoConnection, NotReady, Skipped, Watched);
