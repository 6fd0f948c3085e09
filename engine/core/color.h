/*
 * An RGBA colour in floats, opaque black by default, whose helpers return new colours instead of
 * changing one.
 */
#pragma once

#include <glm/vec4.hpp>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // From 0xRRGGBB and an alpha in [0, 1].
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // Each byte is scaled so that 255 becomes 1: 0xFF8000 gives red 1, green 128/255 (about
        // 0.502) and blue 0. Bits above the lowest 24 are ignored.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black underneath, so blending White halfway to it gives 0.5 in all four channels, darker as
    // well as fainter.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    [[nodiscard]] glm::vec4 ToVec4() const { return {r, g, b, a}; }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Compares the floats exactly, without tolerance.
    constexpr bool operator==(const Color&) const = default;
};

// Component-wise interpolation; t is not clamped.
constexpr Color LerpColor(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace engine
