#pragma once

#include <cstdint>

#include "engine/core/enum_info.h"

// The shop section of a skin: None is in no section and always counts as unlocked,
// RewardProgress skins dress the giant's small form, Currency skins its big form.
enum class CollectibleType : int32_t { None = 0, RewardProgress = 1, Currency = 2 };
ENGINE_REFLECT_ENUM(CollectibleType, None, RewardProgress, Currency);
