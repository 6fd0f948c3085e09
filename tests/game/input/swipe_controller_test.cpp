/*
 * Feeds presses, moves and releases to a SwipeController frame by frame and checks the static
 * flags it publishes, the stored start and distance of the press, and the SwipeUp event on the
 * hub. Swipe bundles press, move and release and returns the flags of the middle frame, since they
 * are gone one frame later. An upward swipe also starts a cool-down measured in game time, so
 * tests that go on after one must reckon with blocked swipes.
 */
#include "game/input/swipe_controller.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "tests/game/input/input_fixture.h"

namespace {

// tap, left, right, up, down
using Flags = std::array<bool, 5>;

// Gathers the five statics in the order of Flags, so that one comparison also shows that no other
// flag is set. Flags{} means neither tap nor swipe.
Flags CurrentFlags() {
    return {SwipeController::tap, SwipeController::swipeLeft, SwipeController::swipeRight,
            SwipeController::swipeUp, SwipeController::swipeDown};
}

class SwipeControllerTest : public InputScene {
protected:
    void SetUp() override {
        InputScene::SetUp();
        controller = Create("Swipe").AddComponent<SwipeController>();
        hub->SwipeUp.Add(countSwipeUp);
    }
    void TearDown() override {
        // The listener comes off while the hub still exists, since the hub is a component of the
        // scene that the base class tears down next.
        hub->SwipeUp.Remove(countSwipeUp);
        InputScene::TearDown();
    }

    // Press, then move by delta in the next frame; returns the flags of that frame.
    Flags Swipe(Vector2 delta) {
        Press(start);
        Hold(start + delta);
        // The flags must be copied before the release, because that runs another frame and clears
        // them. The release also leaves no press behind, so calls can follow one another.
        const Flags flags = CurrentFlags();
        Release(start + delta);
        return flags;
    }

    const Vector2 start{540.0f, 900.0f};
    SwipeController* controller = nullptr;
    int swipeUps = 0;
    // The counter holds a pointer and not a number, so a copy of it would still count into
    // swipeUps.
    struct Counter {
        int* count;
        void operator()() const { ++*count; }
    } countSwipeUp{&swipeUps};
};

TEST_F(SwipeControllerTest, RecognisesSwipesLongerThan100PixelsForOneFrame) {
    struct Case {
        Vector2 delta;
        Flags flags;  // of the frame after the press
    };
    // The length must exceed 100, not reach it: (60, 80) gives the root of 3600 + 6400, exactly
    // 100, and is ignored, while (-80, -80) gives about 113 and counts. No case goes upward, since
    // its cool-down would block the cases after it.
    const Case cases[] = {
        {{100.0f, 0.0f}, {}},
        {{0.0f, -100.0f}, {}},
        {{60.0f, 80.0f}, {}},  // exactly 100 along a slant
        {{100.5f, 0.0f}, {false, false, true, false, false}},
        {{-101.0f, 0.0f}, {false, true, false, false, false}},
        {{0.0f, -101.0f}, {false, false, false, false, true}},
        {{-80.0f, -80.0f}, {false, false, false, false, true}},  // a tie counts as vertical
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << ", " << c.delta.y);
        EXPECT_EQ(Swipe(c.delta), c.flags);
        EXPECT_EQ(CurrentFlags(), Flags{}) << "the flags last one frame";
    }
    EXPECT_EQ(swipeUps, 0);
    EXPECT_TRUE(controller->canSwipe);
}

TEST_F(SwipeControllerTest, APressSetsTapAndStartTouchAndAReleaseClearsThePress) {
    Press(start);
    EXPECT_EQ(CurrentFlags(), (Flags{true, false, false, false, false}));
    EXPECT_EQ(SwipeController::startTouch, start);
    // This move is 50 pixels long, below the limit, so the press stays open and its distance can
    // still be read.
    Hold(start + Vector2(30.0f, -40.0f));
    EXPECT_FALSE(SwipeController::tap);
    EXPECT_EQ(SwipeController::swipeDelta, Vector2(30.0f, -40.0f));

    Release(start + Vector2(30.0f, -40.0f));
    EXPECT_EQ(SwipeController::startTouch, Vector2(0.0f));
    EXPECT_EQ(SwipeController::swipeDelta, Vector2(0.0f));
    // The release has reset startTouch to (0, 0). That must not be taken for a press at the
    // corner, or this position would count as a long swipe.
    Hold(start + Vector2(300.0f, 0.0f));
    EXPECT_EQ(CurrentFlags(), Flags{}) << "moving without a press is no swipe";
}

TEST_F(SwipeControllerTest, ReadsTheFirstFinger) {
    TouchFrame(engine::TouchPhase::Began, start);
    EXPECT_TRUE(SwipeController::tap);
    EXPECT_EQ(SwipeController::startTouch, start);
    // About 151 pixels long and mostly horizontal, so the slight rise of 20 does not matter and
    // the swipe is to the left.
    TouchFrame(engine::TouchPhase::Moved, start + Vector2(-150.0f, 20.0f));
    EXPECT_TRUE(SwipeController::swipeLeft);
    EXPECT_EQ(SwipeController::startTouch, Vector2(0.0f)) << "a recognised swipe clears the press";
    TouchFrame(engine::TouchPhase::Ended, start + Vector2(-150.0f, 20.0f));
    EXPECT_EQ(CurrentFlags(), Flags{});
}

TEST_F(SwipeControllerTest, AnUpwardSwipeRaisesSwipeUpOnceAndBlocksEverySwipeForThreeGameSeconds) {
    // At half speed game time and real time drift apart, which shows which of the two the
    // cool-down follows.
    engine::Time::SetTimeScale(0.5f);
    Press(start);
    Hold(start + Vector2(0.0f, 150.0f));
    const double swipedAt = engine::Time::GameTimeAsDouble();
    EXPECT_EQ(CurrentFlags(), (Flags{false, false, false, true, false}));
    EXPECT_EQ(swipeUps, 1);
    EXPECT_FALSE(controller->canSwipe);
    Release(start + Vector2(0.0f, 150.0f));

    engine::LogCapture log;
    // Each of these moves is 150 pixels long and would count at any other time, so the empty flags
    // come from the cool-down.
    for (Vector2 delta :
         {Vector2(0.0f, 150.0f), Vector2(0.0f, -150.0f), Vector2(150.0f, 0.0f), Vector2(-150.0f, 0.0f)}) {
        Press(start);
        EXPECT_TRUE(SwipeController::tap) << "a press still taps during the cool-down";
        Hold(start + delta);
        EXPECT_EQ(CurrentFlags(), Flags{});
        Release(start + delta);
    }
    // Three seconds of real time are only one and a half of game time.
    Seconds(1.3f);
    EXPECT_FALSE(controller->canSwipe);
    EXPECT_EQ(Swipe({0.0f, 150.0f}), Flags{});
    EXPECT_EQ(swipeUps, 1);
    EXPECT_FALSE(log.Contains("CanSwipe"));

    // Stepping frame by frame shows that swiping stays blocked up to and including 3.0 seconds
    // after the first swipe. The blocked attempts in between must not restart that time.
    while (engine::Time::GameTimeAsDouble() - swipedAt <= 3.0) {
        EXPECT_FALSE(controller->canSwipe);
        Frames(1);
    }
    // One more frame is allowed for the unblocking to show. The message is expected once, so the
    // blocked attempts have not queued further ones.
    Frames(1);
    EXPECT_TRUE(controller->canSwipe);
    EXPECT_EQ(log.Count("CanSwipe"), 1);
    // The downward swipe goes first because the upward one starts a new cool-down.
    EXPECT_EQ(Swipe({0.0f, -150.0f}), (Flags{false, false, false, false, true}));
    EXPECT_EQ(Swipe({0.0f, 150.0f}), (Flags{false, false, false, true, false}));
    EXPECT_EQ(swipeUps, 2);
}

}  // namespace
