/*
 * Checks the rotating, shaking, composite and particle effects by stepping frames of known length
 * and comparing angles, flags and positions with values worked out by hand. Effects are built on
 * inactive objects, given their fields, then activated, because activation is where they read
 * their setup. From there either autoPlay or a call to Play sets them going. The particle tests
 * share a fixture that supplies the template and both end points, and they count landings through
 * the vibration events a burst raises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/math.h"
#include "engine/time/time.h"
#include "game/core/events/vibration_requested.h"
#include "game/ui/kit/effects/ui_composite_animation.h"
#include "game/ui/kit/effects/ui_particle_jump_animation.h"
#include "game/ui/kit/effects/ui_rotate_animation.h"
#include "game/ui/kit/effects/ui_shake_animation.h"
#include "tests/game/ui/kit/effects_fixture.h"

namespace {

using effects_testing::EffectsTest;
using effects_testing::Recorder;

// The object's angle about z in (-180, 180].
float AngleZ(const engine::Component& component) {
    // Folds the upper half of the circle to negative angles: 330 becomes -30, so a swing past zero
    // compares directly with a signed expectation. Exactly 180 stays as it is.
    const float z = engine::math::EulerAngles(component.GetTransform().Rotation()).z;
    return z > 180.0f ? z - 360.0f : z;
}

struct AutoPlayCase {
    bool autoPlay;
    float expectedAngle;
};

void PrintTo(const AutoPlayCase& c, std::ostream* os) {
    *os << (c.autoPlay ? "autoPlay" : "no autoPlay");
}

class AutoPlayTest : public EffectsTest, public testing::WithParamInterface<AutoPlayCase> {};

TEST_P(AutoPlayTest, AnEffectPlaysFromStartOnlyWithAutoPlayAndTurnsInRealTimeAlsoWhilePaused) {
    auto* rotate = Element("Spinner").AddComponent<UIRotateAnimation>();
    rotate->speed = 90.0f;
    rotate->autoPlay = GetParam().autoPlay;
    Activate(*rotate);
    // At scale 0 an effect driven by game time would stay at angle 0. The ten frames below make
    // 0.5 s of real time, which at 90 degrees per second gives the expected 45.
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.05f);
    EXPECT_EQ(rotate->IsPlaying(), GetParam().autoPlay);
    EXPECT_NEAR(AngleZ(*rotate), GetParam().expectedAngle, 0.01f);
    // The scale is set through a static call and not on an object of this test, so it is put back
    // to 1 before leaving.
    engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(AutoPlay, AutoPlayTest,
                         testing::Values(AutoPlayCase{true, 45.0f}, AutoPlayCase{false, 0.0f}));

TEST_F(EffectsTest, ShakeSwingsBetweenItsLimitsTurningBackAtEach) {
    auto* shake = Element("Bar").AddComponent<UIShakeAnimation>();
    shake->speed = 60.0f;
    shake->autoPlay = true;
    Activate(*shake);
    // 6 degrees per 0.1 s frame: up to +30 in five frames, down to -30 in ten more, back up.
    const struct {
        int frames;
        float angle;
        float direction;
    } steps[] = {{1, 6.0f, 1.0f}, {4, 30.0f, -1.0f}, {1, 24.0f, -1.0f}, {9, -30.0f, 1.0f}, {2, -18.0f, 1.0f}};
    // The frames add up across steps, so each expectation builds on the one before: 24 - 9 * 6 =
    // -30. The direction flips in the same frame that reaches a limit, which is why the step
    // ending at 30 already expects -1.
    for (const auto& step : steps) {
        Frames(step.frames, 0.1f);
        EXPECT_NEAR(shake->currentRotation, step.angle, 1e-3f);
        EXPECT_NEAR(AngleZ(*shake), step.angle, 1e-2f);
        EXPECT_EQ(shake->direction, step.direction) << "at " << step.angle;
    }
}

// The speed is never assigned, so this also pins the defaults: speed 0 and direction 1. The
// comparisons are exact because no step adds a rounding error.
TEST_F(EffectsTest, ShakeWithSpeedZeroNeverMovesNorTurns) {
    auto* shake = Element("Bar").AddComponent<UIShakeAnimation>();
    shake->autoPlay = true;
    Activate(*shake);
    Frames(120);
    EXPECT_TRUE(shake->IsPlaying());
    EXPECT_EQ(shake->currentRotation, 0.0f);
    EXPECT_EQ(shake->direction, 1.0f);
    EXPECT_EQ(AngleZ(*shake), 0.0f);
}

TEST_F(EffectsTest, StoppedShakeStandsStraightAndGoesOnFromTheKeptAngleOnPlay) {
    auto* shake = Element("Bar").AddComponent<UIShakeAnimation>();
    shake->speed = 60.0f;
    Activate(*shake);
    Frames(1);  // started, and stopped since it does not play by itself
    shake->Play();
    Frames(7, 0.1f);  // turned at +30, now on its way down at 18
    // Stop resets only the transform. The angle in currentRotation and the direction stay, and the
    // next Play resumes from them.
    shake->Stop();
    EXPECT_NEAR(AngleZ(*shake), 0.0f, 1e-4f);
    // Half a second at 60 degrees per second would cover 30 degrees, so a shake still running
    // unseen would not be at 18 any more.
    Frames(5, 0.1f);
    EXPECT_NEAR(shake->currentRotation, 18.0f, 1e-3f) << "a stopped shake keeps its angle";

    shake->Play();
    Frames(1, 0.1f);
    EXPECT_NEAR(shake->currentRotation, 12.0f, 1e-3f) << "and goes on the way it was going";
    EXPECT_NEAR(AngleZ(*shake), 12.0f, 1e-2f);
}

// The list is filled by the time activation returns, without a frame in between. Its order is the
// root's own components first, then the children downwards, so spin, shake, deep. Hidden stays
// inactive throughout, yet its effects are listed and take Play and Stop like the others.
TEST_F(EffectsTest, CompositeDrivesEveryOtherEffectBelowItInactiveOnesIncludedButNeverItself) {
    engine::GameObject& root = Element("Reward");
    auto* composite = root.AddComponent<UICompositeAnimation>();
    auto* spin = root.AddComponent<UIRotateAnimation>();
    engine::GameObject& hidden = Child(root, "Hidden");
    hidden.SetActive(false);
    auto* shake = hidden.AddComponent<UIShakeAnimation>();
    auto* deep = Child(hidden, "Deep").AddComponent<UIRotateAnimation>();
    Activate(*composite);

    ASSERT_EQ(composite->animations.size(), 3u);
    EXPECT_EQ(composite->animations[0].Get(), spin);
    EXPECT_EQ(composite->animations[1].Get(), shake);
    EXPECT_EQ(composite->animations[2].Get(), deep);

    composite->Play();
    EXPECT_TRUE(spin->IsPlaying());
    EXPECT_TRUE(shake->IsPlaying());
    EXPECT_TRUE(deep->IsPlaying());
    EXPECT_FALSE(composite->IsPlaying()) << "the composite's own flag never changes";
    composite->Stop();
    EXPECT_FALSE(spin->IsPlaying());
    EXPECT_FALSE(shake->IsPlaying());
    EXPECT_FALSE(deep->IsPlaying());
}

// Coins jumping from a source at (-300, -600) to a destination at (300, 800) on the canvas.
class ParticleJumpTest : public EffectsTest {
protected:
    // The base SetUp has to come first because Element needs its canvas. Both end points are
    // activated here, since Element hands out inactive objects.
    void SetUp() override {
        EffectsTest::SetUp();
        coin.SetData(nlohmann::json::parse(R"({"name": "Coin", "rect": {"sizeDelta": [64, 64]},
            "components": [{"type": "Image", "raycastTarget": false}]})"),
                     "coin.template.json");
        source = &Element("Source", {-300.0f, -600.0f});
        destination = &Element("Destination", {300.0f, 800.0f});
        source->SetActive(true);
        destination->SetActive(true);
        Frames(1);
    }

    // All fields are set before Activate, and the particles exist when this returns. A test that
    // wants a broken setup therefore has to change the field afterwards.
    UIParticleJumpAnimation& MakeJump(bool vibrations = false) {
        auto* jump = Element("Jump").AddComponent<UIParticleJumpAnimation>();
        jump->particleTemplate = &coin;
        jump->source = &Rect(*source);
        jump->destination = &Rect(*destination);
        jump->vibrationsEnabled = vibrations;
        Activate(*jump);
        return *jump;
    }

    [[nodiscard]] engine::Vector3 From() const { return source->GetTransform().Position(); }
    [[nodiscard]] engine::Vector3 To() const { return destination->GetTransform().Position(); }

    static float Distance(const engine::Vector3& a, const engine::Vector3& b) { return glm::length(a - b); }

    engine::Template coin;
    engine::GameObject* source = nullptr;
    engine::GameObject* destination = nullptr;
};

TEST_F(ParticleJumpTest, ParticlesAreMadeOnceHiddenUnderTheEffectAndReused) {
    UIParticleJumpAnimation& jump = MakeJump();
    ASSERT_EQ(jump.Particles().size(), 5u);
    for (const auto& particle : jump.Particles()) {
        EXPECT_EQ(particle->Parent(), &jump.GetTransform());
        EXPECT_EQ(particle->LocalScale(), engine::Vector3(0.0f));
    }
    // Counted after the particles were made, so the second Play, which cuts into a running burst
    // at 0.3 s, would show up here if it created new ones.
    const int objects = GetScene().ObjectCount();
    jump.Play();
    Seconds(0.3f);
    jump.Play();
    Seconds(1.0f);
    EXPECT_EQ(GetScene().ObjectCount(), objects);
    EXPECT_EQ(jump.GetTransform().ChildCount(), 5);
}

// A flight takes 0.5 s and departures are 0.1 s apart, so the five particles leave at 0 to 0.4 s
// and land at 0.5 to 0.9 s. The scale goes from 0 up to 2 at half way and back to 0.
TEST_F(ParticleJumpTest, EachParticleLeavesInTurnGrowsOnItsWayAndVanishesOnLanding) {
    UIParticleJumpAnimation& jump = MakeJump();
    jump.Play();
    const engine::Transform& first = *jump.Particles()[0];
    const engine::Transform& last = *jump.Particles()[4];

    Seconds(0.25f, 0.05f);  // the first is half way and at its largest; the last has not left
    EXPECT_NEAR(first.LocalScale().x, 2.0f, 0.05f);
    EXPECT_GT(Distance(first.Position(), From()), 1.0f);
    EXPECT_EQ(last.LocalScale(), engine::Vector3(0.0f));
    EXPECT_LT(Distance(last.Position(), From()), 0.01f);

    Seconds(0.25f, 0.05f);  // 0.5 s: the first lands
    EXPECT_EQ(first.LocalScale(), engine::Vector3(0.0f));
    EXPECT_LT(Distance(first.Position(), To()), 0.5f);
    EXPECT_GT(last.LocalScale().x, 0.0f) << "the last left at 0.4 s";

    Seconds(0.4f, 0.05f);  // 0.9 s: the last lands and the burst is over
    EXPECT_EQ(last.LocalScale(), engine::Vector3(0.0f));
    EXPECT_LT(Distance(last.Position(), To()), 0.5f);
    EXPECT_FALSE(jump.Sequence().IsActive());
}

TEST_F(ParticleJumpTest, PlayDuringABurstSendsEveryParticleBackToTheSourceAndStartsOver) {
    Recorder<VibrationRequested> vibrations;
    UIParticleJumpAnimation& jump = MakeJump(true);
    jump.Play();
    Seconds(0.3f);
    ASSERT_GT(Distance(jump.Particles()[0]->Position(), From()), 1.0f);

    jump.Play();
    for (const auto& particle : jump.Particles()) {
        EXPECT_LT(Distance(particle->Position(), From()), 0.01f) << "at once, before the next frame";
    }
    jump.Stop();  // does not cut the burst short
    // Counted from the second Play, landings come at 0.5, 0.6, 0.7 and 0.8 s, and the fifth at 0.9
    // s. Had the first run gone on, its five landings at 0.2 to 0.6 s would have raised the count
    // to 9.
    Seconds(0.85f);
    EXPECT_EQ(vibrations.events.size(), 4u) << "the first run's landings never come";
    Seconds(0.1f);
    ASSERT_EQ(vibrations.events.size(), 5u) << "one light haptic per landing";
    EXPECT_EQ(vibrations.events[0]->VibrationType, VibrationType::LightImpact);
}

TEST_F(ParticleJumpTest, LandingsVibrateOnlyWhenVibrationsAreEnabled) {
    Recorder<VibrationRequested> vibrations;
    MakeJump(false).Play();
    // Longer than the 0.9 s of a whole burst, so every landing has happened by the time the list
    // is checked.
    Seconds(1.0f);
    EXPECT_TRUE(vibrations.events.empty());
}

TEST_F(ParticleJumpTest, WaypointsLieOnThePerpendicularThroughTheMiddleOnBothSides) {
    UIParticleJumpAnimation& jump = MakeJump();
    const engine::Vector3 s = From();
    const engine::Vector3 d = To();
    const engine::Vector3 middle = (s + d) * 0.5f;
    const engine::Vector3 along = d - s;
    const float reach = 0.25f * glm::length(along);
    int left = 0;
    int right = 0;
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 offset = jump.CalculateRandomWaypoint() - middle;
        // The dot product divided by the length is how far the waypoint lies along the path from
        // its middle. Zero means it sits on the perpendicular, and the next check limits how far
        // out it may be.
        EXPECT_NEAR(glm::dot(offset, along) / glm::length(along), 0.0f, 0.01f);
        EXPECT_LE(glm::length(offset), reach + 0.01f);
        // The z part of the cross product: positive on the left of the way from source to
        // destination, negative on the right.
        const float side = along.x * offset.y - along.y * offset.x;
        left += side > 0.0f ? 1 : 0;
        right += side < 0.0f ? 1 : 0;
    }
    // With both sides equally likely about 100 of the 200 draws fall on each, so a floor of 50
    // leaves ample room for chance.
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
}

TEST_F(ParticleJumpTest, PlayWithoutADestinationSaysWhichElementIsMissing) {
    UIParticleJumpAnimation& jump = MakeJump();
    // Cleared after activation, so it is Play that has to notice the gap. Another exception type
    // would pass the handler below and fail the test.
    jump.destination.Reset();
    try {
        jump.Play();
        FAIL() << "played without a destination";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("destination"), std::string::npos) << error.what();
    }
}

}  // namespace
