#pragma once
// Tunable design values held in small one-value assets, so that several components can share one
// value. The game only reads them.
//
//   { "$class": "IntVariable", "Value": 250 }

#include <cstdint>
#include <string>

#include "engine/core/animation_curve.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"

class FloatVariable : public engine::Asset {
    ENGINE_ASSET(FloatVariable)
public:
    float Value = 0.0f;
};

class IntVariable : public engine::Asset {
    ENGINE_ASSET(IntVariable)
public:
    int32_t Value = 0;
};

class StringVariable : public engine::Asset {
    ENGINE_ASSET(StringVariable)
public:
    std::string Value;
};

// A function from float to float given by keyframes (Hermite segments, clamped outside the keys).
class CurveVariable : public engine::Asset {
    ENGINE_ASSET(CurveVariable)
public:
    engine::AnimationCurve Value;
};
