#pragma once

#include <cstdint>

#include "engine/core/enum_info.h"

// Screen y grows upwards, so Up is a swipe towards the top of the screen.
enum class SwipeDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
ENGINE_REFLECT_ENUM(SwipeDirection, Left, Right, Up, Down);
