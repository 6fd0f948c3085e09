/*
 * Turns normalised progress into eased progress by calling one plain function per ease, picked
 * from a table by the enum's value. They all share one signature, so those without an overshoot
 * leave the second argument unnamed. Nothing here keeps state or clamps t.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float HalfPi = 1.57079632679f;
constexpr float Pi = 3.14159265359f;

using EaseFunction = float (*)(float t, float s);

float Linear(float t, float) {
    return t;
}
float InSine(float t, float) {
    return 1.0f - std::cos(t * HalfPi);
}
float OutSine(float t, float) {
    return std::sin(t * HalfPi);
}
float InOutSine(float t, float) {
    return -0.5f * (std::cos(Pi * t) - 1.0f);
}
float InQuad(float t, float) {
    return t * t;
}
float OutQuad(float t, float) {
    return t * (2.0f - t);
}
float InOutQuad(float t, float) {
    if (t < 0.5f) {
        return 2.0f * t * t;
    }
    // The second half mirrors the first: u falls from 1 to 0 and the halves meet at 0.5. For
    // example, t = 0.75 gives u = 0.5 and a result of 0.875.
    const float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * 0.5f;
}
float InCubic(float t, float) {
    return t * t * t;
}
float OutCubic(float t, float) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float InOutCubic(float t, float) {
    if (t < 0.5f) {
        return 4.0f * t * t * t;
    }
    const float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * u * 0.5f;
}
// Dips below 0 before rising: with s = 1.70158, t = 0.5 gives about -0.088.
float InBack(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}
float OutBack(float t, float s) {
    const float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}
float InOutBack(float t, float s) {
    // The usual widening of the overshoot so that each half overshoots like the single eases.
    const float k = s * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((k + 1.0f) * u - k);
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
}

// Entries must stand in the enum's order; the assertion below checks their number, not their
// order.
constexpr std::array<EaseFunction, 13> Table = {
    Linear,  InSine,   OutSine,    InOutSine, InQuad,  OutQuad,   InOutQuad,
    InCubic, OutCubic, InOutCubic, InBack,    OutBack, InOutBack,
};
static_assert(Table.size() == static_cast<size_t>(Ease::InOutBack) + 1, "one function per ease");

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    const auto index = static_cast<size_t>(ease);
    // A value outside the enum falls back to linear progress.
    if (index >= Table.size()) {
        return t;
    }
    return Table[index](t, overshoot);
}

}  // namespace engine
