/*
 * Checks the numeric helpers of MathUtils: modulo, rounding, comparison, interpolation, vector
 * changes and random picks. Deterministic helpers are compared with fixed results, exactly where
 * the arithmetic allows it and with a tolerance elsewhere. Random ones are seeded and drawn many
 * times, and only their range is checked.
 */
#include "game/core/math_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/random.h"

namespace {

using Tolvar::Utils::MathUtils;

TEST(MathUtilsTest, ModIsNeverNegative) {
    struct Case {
        int x, n, expected;
    };
    // The % operator keeps the sign of the left operand, so -6 % 5 is -1 and needs 5 added to give
    // 4. The rows with INT_MIN and INT_MAX check that this correction does not overflow.
    const Case cases[] = {
        {-1, 5, 4}, {5, 5, 0}, {7, 5, 2}, {-6, 5, 4}, {0, 3, 0}, {INT_MIN, 7, 5}, {-1, INT_MAX, INT_MAX - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::mod(c.x, c.n), c.expected) << "mod(" << c.x << ", " << c.n << ")";
    }
}

TEST(MathUtilsTest, RoundingSendsExactHalvesToTheEvenNeighbour) {
    struct Case {
        float value, expected;
    };
    const Case halves[] = {{0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f},   {-1.5f, -2.0f}, {-2.5f, -2.0f},
                           {2.4f, 2.0f}, {2.6f, 3.0f}, {-2.6f, -3.0f}, {7.0f, 7.0f}};
    for (const Case& c : halves) {
        EXPECT_EQ(MathUtils::RoundHalfToEven(c.value), c.expected) << c.value;
    }
    // 0.125 and 0.375 are exact in binary and therefore real halves: 12.5 goes down to 12 and 37.5
    // up to 38.
    const Case twoDecimals[] = {
        {0.125f, 0.12f}, {0.375f, 0.38f}, {-0.125f, -0.12f}, {1.2345f, 1.23f}, {2.0f, 2.0f}};
    for (const Case& c : twoDecimals) {
        EXPECT_FLOAT_EQ(MathUtils::Round2dec(c.value), c.expected) << c.value;
    }
    EXPECT_FLOAT_EQ(MathUtils::Round6dec(3.14159265f), 3.141593f);
    // The scaled value is -0.4 and rounds to zero; the comparison accepts a negative zero as
    // equal.
    EXPECT_FLOAT_EQ(MathUtils::Round6dec(-0.0000004f), 0.0f);
}

TEST(MathUtilsTest, AlmostEqualBelowOneMillionth) {
    EXPECT_TRUE(MathUtils::IsAlmostEqual(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(MathUtils::IsAlmostEqual(1.0f, 1.00001f));
    // The tolerance is absolute: a difference of 0.000002 is too large even next to zero.
    EXPECT_FALSE(MathUtils::IsAlmostEqual(0.0f, 0.000002f));
}

TEST(MathUtilsTest, LerpClampsT) {
    EXPECT_FLOAT_EQ(MathUtils::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // A t of -1 counts as 0 and a t of 3 as 1, so the result never leaves the interval between
    // both ends.
    EXPECT_FLOAT_EQ(MathUtils::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(MathUtils::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
}

TEST(MathUtilsTest, VectorsChangeOneComponentAndRotateCounterClockwise) {
    EXPECT_EQ(MathUtils::UpdateVec3X({1, 2, 3}, 9), engine::Vector3(9, 2, 3));
    EXPECT_EQ(MathUtils::UpdateVec3Y({1, 2, 3}, 9), engine::Vector3(1, 9, 3));
    EXPECT_EQ(MathUtils::UpdateVec3Z({1, 2, 3}, 9), engine::Vector3(1, 2, 9));
    EXPECT_EQ(MathUtils::UpdateVec2X({1, 2}, 9), engine::Vector2(9, 2));
    EXPECT_EQ(MathUtils::UpdateVec2Y({1, 2}, 9), engine::Vector2(1, 9));

    // Angles are in degrees. The cosine of a right angle is not exactly zero in floating point,
    // hence the tolerance; z takes no part in the rotation and must stay exact.
    const engine::Vector2 quarter = MathUtils::RotateVector2({1, 0}, 90);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);
    const engine::Vector3 turned = MathUtils::RotateVector3ByZ({0, 2, 5}, 180);
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.y, -2.0f, 1e-5f);
    EXPECT_EQ(turned.z, 5.0f);
}

TEST(MathUtilsTest, RandomPicksStayInTheirRanges) {
    engine::Random::Seed(1234);
    // These collect over the whole loop, since a single draw cannot show that both outcomes occur.
    bool sawTrue = false;
    bool sawFalse = false;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_FALSE(MathUtils::RandomChance(0.0f));
        EXPECT_FALSE(MathUtils::RandomChance(-0.5f));
        EXPECT_TRUE(MathUtils::RandomChance(1.0f));
        const int sign = MathUtils::RandomSign();
        EXPECT_TRUE(sign == 1 || sign == -1);
        (MathUtils::RandomBool() ? sawTrue : sawFalse) = true;
        // The vector has length 1 but lies in the first quadrant only, so neither component is
        // negative.
        const engine::Vector2 v = MathUtils::GetRandomNormalizedVector2();
        EXPECT_NEAR(v.x * v.x + v.y * v.y, 1.0f, 1e-5f);
        EXPECT_GE(v.x, 0.0f);
        EXPECT_GE(v.y, 0.0f);
    }
    EXPECT_TRUE(sawTrue);
    EXPECT_TRUE(sawFalse);
}

}  // namespace
