#pragma once
// The value types a tween can animate, and how each one is interpolated and offset.
// Interpolation is unclamped so that overshooting eases overshoot the value too; rotations take
// the shortest arc.

#include <cmath>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

template <class T>
struct TweenTraits;

template <class T>
concept TweenValue = requires(const T& a, const T& b, float t, int n) {
    {TweenTraits<T>::Lerp(a, b, t)};
    {TweenTraits<T>::Add(a, b)};
    {TweenTraits<T>::Difference(b, a)};
    {TweenTraits<T>::Repeat(a, n)};
};

namespace detail {
template <class V>
struct LinearTraits {
    static V Lerp(const V& a, const V& b, float t) { return a + (b - a) * t; }
    static V Add(const V& a, const V& b) { return a + b; }
    static V Difference(const V& b, const V& a) { return b - a; }
    static V Repeat(const V& change, int count) { return change * static_cast<float>(count); }
};
}  // namespace detail

template <>
struct TweenTraits<float> : detail::LinearTraits<float> {};
template <>
struct TweenTraits<Vector2> : detail::LinearTraits<Vector2> {};
template <>
struct TweenTraits<Vector3> : detail::LinearTraits<Vector3> {};
template <>
struct TweenTraits<Vector4> : detail::LinearTraits<Vector4> {};

template <>
struct TweenTraits<int> {
    // Rounded to the nearest integer (halves to even), so a count shows every value it passes.
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lrint(a + (static_cast<double>(b) - a) * static_cast<double>(t)));
    }
    static int Add(int a, int b) { return a + b; }
    static int Difference(int b, int a) { return b - a; }
    static int Repeat(int change, int count) { return change * count; }
};

template <>
struct TweenTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return LerpColor(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Difference(const Color& b, const Color& a) {
        return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a};
    }
    static Color Repeat(const Color& c, int n) {
        const auto f = static_cast<float>(n);
        return {c.r * f, c.g * f, c.b * f, c.a * f};
    }
};

template <>
struct TweenTraits<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }
    // A relative rotation is applied in the start rotation's own frame.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return glm::normalize(a * b); }
    static Quaternion Difference(const Quaternion& b, const Quaternion& a) { return glm::inverse(a) * b; }
    static Quaternion Repeat(const Quaternion& change, int count) {
        const float angle = glm::angle(change);
        if (angle < 1e-6f) {
            return math::Identity();
        }
        return glm::angleAxis(angle * static_cast<float>(count), glm::axis(change));
    }
};

}  // namespace engine
