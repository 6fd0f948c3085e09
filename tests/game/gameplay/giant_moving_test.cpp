/*
 * Checks how PlayerMoving moves the giant: the forward run, the speed pad, the timed climb and the
 * move to the revive point. The tests raise hub signals or events, let fixed steps or seconds pass
 * and compare positions. The run depends on the game state, so the tests that want it call Run()
 * first.
 */
#include <gtest/gtest.h>

#include "engine/scene/transform.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/giant/player_moving.h"
#include "tests/game/gameplay/giant_fixture.h"

namespace {

class MovingTest : public GiantScene {
protected:
    void SetUp() override {
        GiantScene::SetUp();
        engine::GameObject& root = Create("Giant");
        moving = root.AddComponent<PlayerMoving>();
        moving->speed = 9.0f;
        giant = &root.GetTransform();
        hub->EndClimbing.Add(endClimbing);
    }
    void TearDown() override {
        hub->EndClimbing.Remove(endClimbing);
        GiantScene::TearDown();
    }

    struct Counter {
        int count = 0;
        void operator()() { ++count; }
    };

    PlayerMoving* moving = nullptr;
    engine::Transform* giant = nullptr;
    Counter endClimbing;
};

TEST_F(MovingTest, TheNewestGiantIsTheOneTheCamerasFollow) {
    EXPECT_EQ(PlayerMoving::movingTransform.Get(), giant);
    engine::GameObject& second = Create("Second");
    second.AddComponent<PlayerMoving>();
    EXPECT_EQ(PlayerMoving::movingTransform.Get(), &second.GetTransform());
}

TEST_F(MovingTest, RunsForwardAtItsSpeedOnlyWhileTheLevelRuns) {
    // Fifty fixed steps make one second, so a speed of 9 gives 9 units once the level runs and
    // none before.
    FixedSteps(50);
    EXPECT_FLOAT_EQ(giant->Position().z, 0.0f);
    Run();
    FixedSteps(50);
    EXPECT_NEAR(giant->Position().z, 9.0f, 1e-3f);
    game->state = State::InMenu;
    FixedSteps(10);
    EXPECT_NEAR(giant->Position().z, 9.0f, 1e-3f);
}

TEST_F(MovingTest, TheRunFollowsTheObjectsOwnForwardAxis) {
    // A turn of 90 degrees about y points the forward axis from +z to +x.
    giant->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    Run();
    FixedSteps(50);
    ExpectNear(giant->Position(), Vector3(9.0f, 0.0f, 0.0f), 1e-3f);
}

TEST_F(MovingTest, SpeedPadsRaiseTheSpeedOnceAndForAll) {
    Run();
    FixedSteps(1);
    hub->SpeedIncreased();
    EXPECT_FLOAT_EQ(moving->direction.z, 9.0f * 1.3f);
    hub->SpeedIncreased();
    EXPECT_FLOAT_EQ(moving->direction.z, 9.0f * 1.3f) << "a second pad is not cumulative";
    // Measured from here, because the step before the pad was run at 9 and not at 9 * 1.3 = 11.7.
    const float z = giant->Position().z;
    FixedSteps(50);
    EXPECT_NEAR(giant->Position().z - z, 11.7f, 1e-3f);
}

TEST_F(MovingTest, ClimbingPausesTheRunThenRisesStepsForwardAndResumes) {
    Run();
    giant->SetPosition(Vector3(1.0f, 0.0f, 20.0f));
    hub->Climbing();
    EXPECT_FALSE(moving->isMoving);

    // At 0.65 s the climb is still waiting: the run is paused and the rise hasn't begun.
    Seconds(0.65f);
    ExpectNear(giant->Position(), Vector3(1.0f, 0.0f, 20.0f), 1e-4f);
    Seconds(1.5f);  // 2.15 s: rising toward 14, not moving forward yet
    EXPECT_GT(giant->Position().y, 8.0f);
    EXPECT_LT(giant->Position().y, 14.0f);
    EXPECT_NEAR(giant->Position().z, 20.0f, 1e-4f);
    EXPECT_EQ(endClimbing.count, 0);

    // The step is nine units long, from z 20 to 29, so a z between 24 and 29 lies inside it.
    Seconds(0.6f);  // 2.75 s: the step forward over the wall is under way
    EXPECT_GT(giant->Position().z, 24.0f);
    EXPECT_LT(giant->Position().z, 29.0f);
    EXPECT_FALSE(moving->isMoving);
    EXPECT_EQ(endClimbing.count, 0);

    Seconds(0.1f);  // 2.85 s: the run is back while the last rise goes on
    EXPECT_TRUE(moving->isMoving);
    EXPECT_EQ(endClimbing.count, 1);
    EXPECT_LT(giant->Position().y, 16.0f);

    Seconds(0.5f);  // past 3.3 s: on top at 16, nine units further on, running
    EXPECT_NEAR(giant->Position().y, 16.0f, 1e-3f);
    EXPECT_GT(giant->Position().z, 29.0f);
    const float z = giant->Position().z;
    FixedSteps(50);
    EXPECT_NEAR(giant->Position().z - z, 9.0f, 1e-3f);
    EXPECT_FLOAT_EQ(giant->Position().x, 1.0f);
    EXPECT_EQ(endClimbing.count, 1);
}

TEST_F(MovingTest, ARevivedGiantMovesToTheRevivePointOverTwoSeconds) {
    game->revivePosition = Vector3(2.0f, 0.0f, 60.0f);
    giant->SetPosition(Vector3(0.0f, -3.0f, 75.0f));
    // Run() isn't called, so the forward run adds nothing to the move. After 1 s z must lie
    // between 75 and 60, and the 2.05 s in all end just after the move does.
    ReviveUsed::Raise();
    Seconds(1.0f);
    const Vector3 halfway = giant->Position();
    EXPECT_GT(halfway.z, 60.0f);
    EXPECT_LT(halfway.z, 75.0f);
    Seconds(1.05f);
    ExpectNear(giant->Position(), Vector3(2.0f, 0.0f, 60.0f), 1e-4f);
}

}  // namespace
