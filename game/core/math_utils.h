#pragma once
// The numeric core of the framework's helpers: pure functions, plus the random picks that draw
// from the engine's seedable generator.

#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace Tolvar::Utils {

class MathUtils {
public:
    [[nodiscard]] static engine::Vector3 UpdateVec3X(engine::Vector3 v, float x);
    [[nodiscard]] static engine::Vector3 UpdateVec3Y(engine::Vector3 v, float y);
    [[nodiscard]] static engine::Vector3 UpdateVec3Z(engine::Vector3 v, float z);
    [[nodiscard]] static engine::Vector2 UpdateVec2X(engine::Vector2 v, float x);
    [[nodiscard]] static engine::Vector2 UpdateVec2Y(engine::Vector2 v, float y);

    // value x 100 (x 1,000,000), rounded with exact halves to the even neighbour, divided back.
    [[nodiscard]] static float Round2dec(float value);
    [[nodiscard]] static float Round6dec(float value);
    // The nearest integer, exact halves to the even neighbour.
    [[nodiscard]] static float RoundHalfToEven(float value);

    // The non-negative remainder, for n > 0: mod(-1, 5) = 4.
    [[nodiscard]] static int mod(int x, int n);
    [[nodiscard]] static bool IsAlmostEqual(float x, float y);
    // t clamped to [0, 1].
    [[nodiscard]] static float Lerp(float a, float b, float t);

    // x and y of the world point under a screen position (pixels from the bottom left), at the
    // camera's near clip plane.
    [[nodiscard]] static engine::Vector2 ScreenToWorldPosition(engine::Vector2 screen,
                                                               const engine::Camera& camera);

    // Counter-clockwise by degrees.
    [[nodiscard]] static engine::Vector2 RotateVector2(engine::Vector2 v, float degrees);
    [[nodiscard]] static engine::Vector3 RotateVector3ByZ(engine::Vector3 v, float degrees);

    // (sqrt(r), sqrt(1 - r)) for r uniform in [0, 1]: a unit vector in the first quadrant.
    [[nodiscard]] static engine::Vector2 GetRandomNormalizedVector2();
    [[nodiscard]] static bool RandomBool();
    // -1 when RandomBool is true, else 1.
    [[nodiscard]] static int RandomSign();
    // True when chance > 0 and chance >= a uniform value in [0, 1].
    [[nodiscard]] static bool RandomChance(float chance);
};

}  // namespace Tolvar::Utils
