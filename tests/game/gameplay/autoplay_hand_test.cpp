// The bot's finger as the game reads it frame by frame: a drag stays one press while it moves, a
// tap during a drag lifts the finger first so the button sees a fresh press, and a swipe is a
// press that climbs and lets go.

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "game/gameplay/autoplay/pointer_hand.h"

namespace {

using engine::Input;
using engine::Vector2;

struct Seen {
    bool down;  // went down this frame
    bool held;
    bool up;  // went up this frame
    Vector2 at;
};

class AutoplayHand : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    Seen Frame() {
        Input::BeginFrame();
        hand.Feed();
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::MousePosition()};
    }

    autoplay::PointerHand hand;
};

TEST_F(AutoplayHand, ADragIsOnePressThatFollowsTheFinger) {
    hand.Hold({540, 800});
    const Seen pressed = Frame();
    EXPECT_TRUE(pressed.down);
    EXPECT_EQ(pressed.at, Vector2(540, 800));
    hand.Hold({600, 800});
    const Seen moved = Frame();
    EXPECT_FALSE(moved.down);
    EXPECT_TRUE(moved.held);
    EXPECT_EQ(moved.at, Vector2(600, 800));
    hand.Lift();
    EXPECT_TRUE(Frame().up);
    EXPECT_FALSE(Frame().held);
}

TEST_F(AutoplayHand, ATapDuringADragLiftsTheFingerFirst) {
    hand.Hold({540, 800});
    Frame();
    hand.Tap({290, 350});
    EXPECT_TRUE(hand.Busy());
    const std::vector<Seen> frames = {Frame(), Frame(), Frame()};
    EXPECT_TRUE(frames[0].up);
    EXPECT_TRUE(frames[1].down);
    EXPECT_EQ(frames[1].at, Vector2(290, 350));
    EXPECT_TRUE(frames[2].up);
    EXPECT_EQ(frames[2].at, Vector2(290, 350));
    EXPECT_FALSE(hand.Busy());
    // The tap ended the drag; steering presses anew.
    EXPECT_FALSE(Frame().held);
    hand.Hold({540, 800});
    EXPECT_TRUE(Frame().down);
}

TEST_F(AutoplayHand, ASwipeClimbsFromItsPressAndLetsGo) {
    hand.SwipeUp({540, 500}, 260.0f);
    const Seen press = Frame();
    EXPECT_TRUE(press.down);
    EXPECT_EQ(press.at, Vector2(540, 500));
    float last = press.at.y;
    Seen step = Frame();
    while (!step.up) {
        EXPECT_TRUE(step.held);
        EXPECT_GT(step.at.y, last);
        EXPECT_EQ(step.at.x, 540.0f);
        last = step.at.y;
        step = Frame();
    }
    EXPECT_FLOAT_EQ(step.at.y, 760.0f);
    EXPECT_FALSE(hand.Busy());
}

}  // namespace
