/*
 * Checks easing curves against hand-computed values, at their end points, and for the overshoot of
 * the Back family. A table of inputs and expected results covers the interior of the curves, while
 * the end-point test walks the enum's own name list, so a newly named ease is covered there
 * without further work.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;
using engine::EvaluateEase;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from the standard formulas (overshoot 1.70158 for the Back eases).
constexpr EaseCase Cases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InOutSine, 0.75f, 0.8535534f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InOutBack, 0.75f, 1.0996818f},
};

// For example InBack at 0.5 is t * t * ((s + 1) * t - s) = 0.25 * (1.35079 - 1.70158) =
// -0.0876975. InOutBack scales the overshoot by a further 1.525, which is why its dip at 0.25 is
// deeper.
TEST(EaseTest, MatchesItsFormulaInsideTheRange) {
    for (const EaseCase& c : Cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << engine::EnumName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneAndHasAName) {
    for (const auto& [ease, name] : engine::EnumInfo<Ease>::Entries()) {
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f) << name;
        EXPECT_EQ(engine::EnumFromName<Ease>(name), ease);
    }
    // Holds while the enumerators run from 0 without gaps and InOutBack is the last. An ease
    // inserted before it without a name fails here; one appended after it means updating this
    // line.
    EXPECT_EQ(engine::EnumInfo<Ease>::Entries().size(), static_cast<size_t>(Ease::InOutBack) + 1);
}

TEST(EaseTest, DefaultIsOutQuad) {
    EXPECT_EQ(engine::DefaultEase, Ease::OutQuad);
}

TEST(EaseTest, BackEasesUseTheGivenOvershoot) {
    struct Case {
        Ease ease;
        float t;
        float overshoot;
        float expected;
    };
    // For OutBack, with u = t - 1, the result is 1 + u * u * ((s + 1) * u + s). At t = 0.75 and s
    // = 1 that is 1 + 0.0625 * (-0.5 + 1) = 1.03125. InBack is its mirror image.
    const Case cases[] = {
        {Ease::OutBack, 0.75f, 1.0f, 1.03125f},
        {Ease::InBack, 0.25f, 1.0f, -0.03125f},
        {Ease::OutBack, 0.5f, 3.0f, 1.25f},
        {Ease::InBack, 0.5f, 3.0f, -0.25f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t, c.overshoot), c.expected, 1e-5f)
            << engine::EnumName(c.ease) << " at " << c.t << " overshoot " << c.overshoot;
    }
    // No overshoot at all leaves the cubic curves.
    for (float t : {0.2f, 0.5f, 0.8f}) {
        EXPECT_NEAR(EvaluateEase(Ease::OutBack, t, 0.0f), EvaluateEase(Ease::OutCubic, t), 1e-6f);
        EXPECT_NEAR(EvaluateEase(Ease::InBack, t, 0.0f), EvaluateEase(Ease::InCubic, t), 1e-6f);
    }
}

TEST(EaseTest, DefaultOvershootPeaksTenPercentPastTheEnd) {
    float peak = 0.0f;
    float dip = 0.0f;
    // Samples the curves finely instead of solving for the extremes, which lie near t = 0.58 for
    // OutBack and t = 0.42 for InBack.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        peak = std::max(peak, EvaluateEase(Ease::OutBack, t));
        dip = std::min(dip, EvaluateEase(Ease::InBack, t));
    }
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_NEAR(dip, -0.1f, 1e-3f);
}

}  // namespace
