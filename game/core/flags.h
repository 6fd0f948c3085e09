#pragma once
// The declared values of a flag enumeration, for ExtensionMethods::GetFlags. Declare them once,
// next to the enumeration, at global namespace scope:
//
//   enum class Layers { None = 0, Ground = 1, Water = 2, Air = 4 };
//   ENGINE_REFLECT_ENUM(Layers, None, Ground, Water, Air);

#include "engine/core/enum_info.h"
