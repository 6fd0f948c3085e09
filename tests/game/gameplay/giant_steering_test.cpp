/*
 * Tests steering the giant with a finger, first through PlayerController, which also leans the
 * body, then through PlayerDrag. A pointer step feeds a screen position and runs one fixed step;
 * the giant moves sideways by the finger's travel, measured at depth 35 through the main camera,
 * and a held finger keeps it between x = -4 and 4. Steering needs a running level and, for the
 * controller, isDrag. The two classes differ on a finger pressed before the run: the controller
 * remembers where it went down, PlayerDrag does not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_drag.h"
#include "tests/game/gameplay/giant_fixture.h"

namespace {

// Gives a signed angle, since a lean to the left may be read as 330 and not as -30: 330 - 360 =
// -30.
float Yaw(const engine::Transform& transform) {
    float yaw = transform.LocalEulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

// A giant at the origin with a leaning body, steered by PlayerController, seen by a main camera.
class SteeringTest : public GiantScene {
protected:
    void SetUp() override {
        GiantScene::SetUp();
        // FingerAt goes through Camera::Main, so the camera must exist before a test places a
        // finger.
        MainCamera();
        engine::GameObject& root = Create("Giant");
        body = &Create("Body", &root.GetTransform()).GetTransform();
        controller = root.AddComponent<PlayerController>();
        // The child leans and the root moves: Yaw is read from this body, X() from the root.
        controller->wrapper = body;
        controller->hitTransform = &root.GetTransform();
        giant = &root.GetTransform();
    }

    float X() const { return giant->Position().x; }
    void PlaceAt(float x) { giant->SetPosition(Vector3(x, 0.0f, giant->Position().z)); }

    engine::Transform* giant = nullptr;
    engine::Transform* body = nullptr;
    PlayerController* controller = nullptr;
};

TEST_F(SteeringTest, CreationResetsTheSharedSizeAndTarget) {
    // The size is static, shared by all controllers. A value other than the default is set first
    // so that the reset can be seen.
    PlayerController::scale = Scale::Big;
    engine::GameObject& other = Create("Other Giant");
    PlayerController* second = other.AddComponent<PlayerController>();
    (void)second;
    EXPECT_EQ(PlayerController::scale, Scale::Average);
    EXPECT_EQ(PlayerController::playerTransform.Get(), nullptr);
    EXPECT_TRUE(second->isDrag);
}

TEST_F(SteeringTest, TheGiantRunsStraightWithoutAFinger) {
    Run();
    PlaceAt(1.5f);
    Steps(20);
    EXPECT_FLOAT_EQ(X(), 1.5f);
}

TEST_F(SteeringTest, TheGiantFollowsTheFingerOneToOneInsideTheCorridor) {
    struct Case {
        float start;
        float from;
        float to;
        float expected;
    };
    // Expected is start + (to - from), held to -4..4: 0 + (-1 - 2) = -3 stays as it is, while 3 +
    // (1 - -1) = 5 becomes 4. The finger need not go down on the giant.
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 1.5f, 1.5f},    {0.0f, 2.0f, -1.0f, -3.0f}, {0.0f, 0.0f, 10.0f, 4.0f},
        {0.0f, 0.0f, -10.0f, -4.0f}, {3.0f, -1.0f, 1.0f, 4.0f},  {-2.5f, 3.0f, 2.0f, -3.5f},
    };
    Run();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.start << ", finger " << c.from << " to " << c.to);
        PlaceAt(c.start);
        Press(c.from);
        EXPECT_NEAR(X(), c.start, 1e-4f) << "the press step itself moves nothing";
        // The drag is spread over several steps, as a finger moves.
        for (int i = 1; i <= 4; ++i) {
            Hold(c.from + (c.to - c.from) * static_cast<float>(i) / 4.0f);
        }
        EXPECT_NEAR(X(), c.expected, 1e-3f);
        // Ends the drag, so the next case begins with a press of its own.
        Release(c.to);
    }
}

TEST_F(SteeringTest, AHoldWithoutMotionMovesNothingAndStartsNoTilt) {
    Run();
    PlaceAt(0.5f);
    Press(2.0f);
    Steps(10);
    EXPECT_NEAR(X(), 0.5f, 1e-5f);
    EXPECT_EQ(controller->deltaPosition, Vector3(0.0f));
    // A finger at rest gives a zero delta, and with it no lean tween is started.
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
    EXPECT_NEAR(Yaw(*body), 0.0f, 1e-3f);
}

// A following camera moves and turns between steps; only the finger's own move may steer.
void SwingCamera(int step) {
    // By step 10 the camera has gone 3 sideways and 5 forward and turned 20 degrees, so the same
    // screen point meets a very different world point.
    engine::Transform& lens = engine::Camera::Main()->GetTransform();
    lens.SetPosition(engine::Vector3(0.3f * static_cast<float>(step), 0.0f, 0.5f * static_cast<float>(step)));
    lens.SetRotation(engine::math::Euler(0.0f, 2.0f * static_cast<float>(step), 0.0f));
}

TEST_F(SteeringTest, ACameraMovingUnderAStillFingerMovesNothing) {
    Run();
    // The screen point is taken once and fed unchanged; calling FingerAt again would go through
    // the moved camera and so move the finger.
    const Vector2 finger = FingerAt(1.0f);
    PointerStep(finger, 1);
    for (int step = 1; step <= 10; ++step) {
        SwingCamera(step);
        PointerStep(finger);
        EXPECT_EQ(controller->deltaPosition, Vector3(0.0f)) << "step " << step;
    }
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0) << "and the body does not lean";

    // A move of the finger while the camera swings steers by that move, seen through this step's camera.
    SwingCamera(11);
    const Vector2 moved = finger + Vector2(40.0f, 0.0f);
    const engine::Camera& camera = *engine::Camera::Main();
    // Both screen points go through the camera as it stands now, so the difference holds only the
    // finger's 40 pixels. Taking the old point through the last step's camera would add the
    // camera's own motion.
    const float expected = camera.ScreenToWorldPoint(Vector3(moved, 35.0f)).x -
                           camera.ScreenToWorldPoint(Vector3(finger, 35.0f)).x;
    PointerStep(moved);
    EXPECT_NEAR(X(), expected, 1e-4f);
}

TEST_F(SteeringTest, TheBodyLeansTowardTheMoveAndStraightensOnRelease) {
    Run();
    Press(0.0f);
    Hold(1.0f);
    Steps(20);
    EXPECT_NEAR(Yaw(*body), 30.0f, 0.01f);
    // The finger turns back from 1.0 to 0.5 while the giant is still right of the centre: the lean
    // takes its sign from the move, not from the position.
    Hold(0.5f);
    Steps(20);
    EXPECT_NEAR(Yaw(*body), -30.0f, 0.01f);

    // Pinned at the edge, the lean still follows the finger.
    Hold(20.0f);
    Steps(20);
    // The finger asks for 19.5 more, but the giant stops at the edge.
    EXPECT_NEAR(X(), 4.0f, 1e-3f);
    EXPECT_NEAR(Yaw(*body), 30.0f, 0.01f);

    Release(20.0f);
    // Release ran one step itself, so this is 9 steps or 0.18 s into the 0.3 s; ten more bring it
    // to 0.38 s.
    Steps(8);
    EXPECT_GT(Yaw(*body), 1.0f) << "the lean eases back over 0.3 s";
    Steps(10);
    EXPECT_NEAR(Yaw(*body), 0.0f, 0.01f);
    EXPECT_EQ(controller->touchPosition, Vector3(0.0f));
}

TEST_F(SteeringTest, AHeldFingerSnapsAPushedGiantBackIntoTheCorridor) {
    Run();
    PlaceAt(7.0f);
    Steps(3);
    EXPECT_FLOAT_EQ(X(), 7.0f) << "without a finger nothing clamps";
    // A press brings no finger travel, yet the clamp runs while a finger is down: 7 becomes 4 at
    // once, and -6 becomes -4 on the next held step.
    Press(0.0f);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    PlaceAt(-6.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(X(), -4.0f);
}

TEST_F(SteeringTest, NothingSteersOutsideARunningLevel) {
    // The level is not running yet, so neither the press nor the drag moves the giant.
    Press(0.0f);
    Hold(2.0f);
    Steps(5);
    EXPECT_FLOAT_EQ(X(), 0.0f);

    Run();
    hub->LevelWin();
    EXPECT_EQ(game->state, State::InMenu);
    // The finger is still down from the first half and moves on, but the win has put the game back
    // in the menu.
    Hold(3.0f);
    Steps(5);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(SteeringTest, AFingerPressedBeforeTheRunMovesTheWholeWayOnTheFirstRunningStep) {
    Press(0.0f);
    Hold(1.0f);
    Hold(2.5f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    Run();
    // The start point was stored at the press, so this step sees the whole travel, 2.5 - 0,
    // although the pointer itself now rests.
    Steps(1);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
}

TEST_F(SteeringTest, ClimbingSuspendsSteeringButAReleaseStillStraightens) {
    Run();
    Press(0.0f);
    Hold(1.0f);
    Steps(20);
    ASSERT_NEAR(X(), 1.0f, 1e-3f);

    hub->Climbing();
    EXPECT_FALSE(controller->isDrag);
    Hold(3.0f);
    Steps(5);
    EXPECT_NEAR(X(), 1.0f, 1e-3f);
    // The release is handled even with isDrag off; otherwise the body would keep its lean through
    // the climb.
    Release(3.0f);
    Steps(20);
    EXPECT_NEAR(Yaw(*body), 0.0f, 0.01f);

    hub->EndClimbing();
    EXPECT_TRUE(controller->isDrag);
    // A new press sets a new start, so the travel made during the climb is not caught up: 1 + (2 -
    // 3) = 0.
    Press(3.0f);
    Hold(2.0f);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
}

// The same scene for PlayerDrag, which is given no body here, so these tests check position and
// finger state but no lean.
class DragTest : public GiantScene {
protected:
    void SetUp() override {
        GiantScene::SetUp();
        MainCamera();
        engine::GameObject& root = Create("Giant");
        drag = root.AddComponent<PlayerDrag>();
        giant = &root.GetTransform();
    }
    float X() const { return giant->Position().x; }

    engine::Transform* giant = nullptr;
    PlayerDrag* drag = nullptr;
};

TEST_F(DragTest, SteersInsideTheCorridorDuringTheRun) {
    Run();
    Press(0.0f);
    Hold(1.0f);
    Hold(2.0f);
    EXPECT_NEAR(X(), 2.0f, 1e-3f);
    Hold(9.0f);
    EXPECT_NEAR(X(), 4.0f, 1e-3f);
    Release(9.0f);
    EXPECT_EQ(drag->touchPosition, Vector3(0.0f));
    giant->SetPosition(Vector3(6.0f, 0.0f, 0.0f));
    Press(0.0f);
    EXPECT_FLOAT_EQ(X(), 4.0f) << "a held finger clamps as with the controller";
}

TEST_F(DragTest, ACameraMovingUnderAStillFingerMovesNothing) {
    Run();
    const Vector2 finger = FingerAt(-1.0f);
    PointerStep(finger, 1);
    for (int step = 1; step <= 10; ++step) {
        SwingCamera(step);
        PointerStep(finger);
    }
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_EQ(drag->deltaPosition, Vector3(0.0f));
}

TEST_F(DragTest, APressBeforeTheRunIsNotRecorded) {
    Press(0.0f);
    Hold(2.5f);
    Run();
    // Press and move both came before the run, so this step takes 2.5 as its start. Only the later
    // move to 3.5 counts, which gives 1.0; the controller would have moved by 2.5 here.
    Steps(1);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "the first running step only stores the finger";
    Hold(3.5f);
    EXPECT_NEAR(X(), 1.0f, 1e-3f);
}

TEST_F(DragTest, TheWinStopsTheRun) {
    Run();
    hub->LevelWin();
    EXPECT_EQ(game->state, State::InMenu);
}

}  // namespace
