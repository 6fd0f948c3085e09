/*
 * Checks how camera shakes add up and die out, and when the trigger raises them. CameraShake sits
 * on a child of "Lens" and moves that parent, so the shake is measured as the parent's distance
 * from its resting place. Requests from the bus and direct calls of Shake add to the same
 * currentIntensity. The trigger tests only count the requests raised.
 */
#include "game/camera/camera_shake.h"

#include <cmath>

#include "engine/time/time.h"
#include "game/core/events/camera_events.h"
#include "game/camera/camera_shake_trigger.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

class CameraShakeTest : public CameraScene {
protected:
    void SetUp() override {
        CameraScene::SetUp();
        arm = &Create("Lens").GetTransform();
        arm->SetLocalPosition({0.5f, 2.0f, -1.0f});
        shake = Create("Shake", arm).AddComponent<CameraShake>();
    }

    // How far the shaken object is from where it rests, in its local x and y.
    [[nodiscard]] float Displacement() const {
        const engine::Vector3 d = arm->LocalPosition() - engine::Vector3(0.5f, 2.0f, -1.0f);
        EXPECT_FLOAT_EQ(d.z, 0.0f) << "the shake moves only across the view";
        return std::hypot(d.x, d.y);
    }

    engine::Transform* arm = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, TwoRequestsInOneFrameAddUpAndDieOutAfterOneSecondOfRealTime) {
    CameraShakeRequested::Raise(1.0f);
    CameraShakeRequested::Raise(1.0f);
    EXPECT_FLOAT_EQ(shake->currentIntensity, 2.0f);

    // Slow motion does not stretch it: the decay counts real time.
    engine::Time::SetTimeScale(0.25f);
    float largest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        largest = std::max(largest, Displacement());
        EXPECT_LE(Displacement(), 2.0f + 1e-4f);
    }
    EXPECT_GT(largest, 0.2f) << "a shake of 2 visibly moves the parent";
    // The intensity falls by 2 a second, so 30 frames, half a second, take it from 2 to 1. Counted
    // in slowed time they would be an eighth of a second and leave 1.75.
    EXPECT_NEAR(shake->currentIntensity, 1.0f, 1e-3f);

    Frames(30);
    EXPECT_NEAR(shake->currentIntensity, 0.0f, 1e-5f);
    // A few frames more bring the rounding remainder to exactly 0 and the parent back to rest.
    Frames(2);
    EXPECT_EQ(shake->currentIntensity, 0.0f);
    EXPECT_NEAR(Displacement(), 0.0f, 1e-5f);
}

TEST_F(CameraShakeTest, ShakeCalledDirectlyAddsToARunningShake) {
    CameraShakeRequested::Raise(1.0f);
    Frames(15);
    shake->Shake(0.5f);
    // 15 frames take the first shake from 1.0 to 0.5, and the new 0.5 brings it back to 1.0; a
    // shake that replaced the old one would give 0.5.
    EXPECT_NEAR(shake->currentIntensity, 1.0f, 1e-3f);
}

TEST_F(CameraShakeTest, WithoutARequestTheParentRests) {
    Frames(10);
    EXPECT_FLOAT_EQ(Displacement(), 0.0f);
}

struct CloserCase {
    float x;
    bool raises;
};

class CameraShakeTriggerTest : public CameraScene, public ::testing::WithParamInterface<CloserCase> {};

TEST_P(CameraShakeTriggerTest, ShakeGetCloserRaisesOnlyForObjectsNearTheTrack) {
    const CloserCase& c = GetParam();
    Recorder<CameraShakeRequested> requests;
    engine::GameObject& fan = Create("Side Fan");
    fan.GetTransform().SetPosition({c.x, 3.0f, 80.0f});
    CameraShakeTrigger* trigger = fan.AddComponent<CameraShakeTrigger>();

    trigger->ShakeGetCloser(0.7f);
    ASSERT_EQ(requests.Count(), c.raises ? 1u : 0u);
    if (c.raises) {
        EXPECT_FLOAT_EQ(requests.Last().Intensity, 0.7f);
    }
    // Shake raises wherever the object stands, so the count grows by one in each case: to 2 near
    // the track, to 1 away from it.
    trigger->Shake(0.3f);
    ASSERT_EQ(requests.Count(), c.raises ? 2u : 1u);
    EXPECT_FLOAT_EQ(requests.Last().Intensity, 0.3f);
}

// -24 raises while 25 and -25 don't: the distance counts on both sides alike, and the limit of 25
// is itself already too far.
INSTANTIATE_TEST_SUITE_P(SidePositions, CameraShakeTriggerTest,
                         ::testing::Values(CloserCase{30.0f, false}, CloserCase{-24.0f, true},
                                           CloserCase{25.0f, false}, CloserCase{-25.0f, false},
                                           CloserCase{0.0f, true}));

}  // namespace
