/*
 * Computes component replacements, rounding, rotation and random picks without holding state of
 * its own. The decimal rounders scale a value and hand it to RoundHalfToEven, and the 3D rotation
 * passes x and y through the 2D one. The random helpers draw from the engine's generator, so call
 * order affects what a seeded run yields.
 */
#include "game/core/math_utils.h"

#include <cmath>

#include "engine/core/random.h"

namespace Tolvar::Utils {

engine::Vector3 MathUtils::UpdateVec3X(engine::Vector3 v, float x) {
    return {x, v.y, v.z};
}
engine::Vector3 MathUtils::UpdateVec3Y(engine::Vector3 v, float y) {
    return {v.x, y, v.z};
}
engine::Vector3 MathUtils::UpdateVec3Z(engine::Vector3 v, float z) {
    return {v.x, v.y, z};
}
engine::Vector2 MathUtils::UpdateVec2X(engine::Vector2 v, float x) {
    return {x, v.y};
}
engine::Vector2 MathUtils::UpdateVec2Y(engine::Vector2 v, float y) {
    return {v.x, y};
}

float MathUtils::RoundHalfToEven(float value) {
    if (!std::isfinite(value)) {
        // NaN and infinities pass through, since they have no usable fraction or parity.
        return value;
    }
    const float below = std::floor(value);
    const float fraction = value - below;
    if (fraction > 0.5f) {
        return below + 1.0f;
    }
    if (fraction < 0.5f) {
        return below;
    }
    // Exactly halfway, the even neighbour wins: 2.5 has below 2 and gives 2, while -2.5 has below
    // -3 and gives -2.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

float MathUtils::Round2dec(float value) {
    return RoundHalfToEven(value * 100.0f) / 100.0f;
}

float MathUtils::Round6dec(float value) {
    return RoundHalfToEven(value * 1000000.0f) / 1000000.0f;
}

int MathUtils::mod(int x, int n) {
    // In 64 bits, so that x % n + n cannot overflow for a large n.
    const long long wide = n;
    // The first remainder takes the sign of x, so adding n makes it positive and the second %
    // folds it back: for n = 5, -1 goes -1, 4, 4 and 7 goes 2, 7, 2.
    return static_cast<int>(((x % wide) + wide) % wide);
}

bool MathUtils::IsAlmostEqual(float x, float y) {
    return std::fabs(x - y) < 0.000001f;
}

float MathUtils::Lerp(float a, float b, float t) {
    return engine::math::Lerp(a, b, t);
}

engine::Vector2 MathUtils::RotateVector2(engine::Vector2 v, float degrees) {
    const float theta = degrees * 0.017453292f;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vector3 MathUtils::RotateVector3ByZ(engine::Vector3 v, float degrees) {
    const engine::Vector2 rotated = RotateVector2({v.x, v.y}, degrees);
    return {rotated.x, rotated.y, v.z};
}

engine::Vector2 MathUtils::GetRandomNormalizedVector2() {
    const float r = engine::Random::Value();
    return {std::sqrt(r), std::sqrt(1.0f - r)};
}

bool MathUtils::RandomBool() {
    return engine::Random::Range(0, 2) == 1;
}

int MathUtils::RandomSign() {
    return RandomBool() ? -1 : 1;
}

bool MathUtils::RandomChance(float chance) {
    // Without the first test, a draw of exactly 0 would let a zero chance succeed.
    return chance > 0.0f && chance >= engine::Random::Value();
}

}  // namespace Tolvar::Utils
