#pragma once
// The giant's size as every size test reads it (PlayerController::scale).

#include <cstdint>

#include "engine/core/enum_info.h"

enum class Scale : int32_t { Big = 0, Average = 1, Small = 2 };
ENGINE_REFLECT_ENUM(Scale, Big, Average, Small);
