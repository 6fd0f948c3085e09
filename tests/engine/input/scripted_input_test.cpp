/*
 * Queues presses, releases, taps and drags by frame number and checks that Advance() plays them
 * into Input as mouse or touch events. In each frame Input::BeginFrame() has to come before
 * Advance(), because it would otherwise wipe the edges just fed. Input is static and reset around
 * each test, while the script belongs to the fixture object and starts empty.
 */
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace engine {
namespace {

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // One frame of the main loop: a new input frame, then the script's actions for it.
    void RunFrame() {
        Input::BeginFrame();
        // The first call plays frame 0, and afterwards frame holds the number of the next one to
        // play.
        script.Advance(frame++);
    }

    ScriptedInput script;
    std::int64_t frame = 0;
};

TEST_F(ScriptedInputTest, MouseDragPressesMovesEvenlyAndReleasesAfterReachingTheEnd) {
    // Pressed in frame 2, moved in frames 3, 4 and 5 by a third of the 300 each, and released in
    // frame 6: 2 + 3 + 1.
    script.Drag(2, {100, 100}, {100, 400}, 3);
    EXPECT_EQ(script.LastFrame(), 6);

    RunFrame();
    RunFrame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    RunFrame();  // frame 2
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 100));
    for (float y : {200.0f, 300.0f, 400.0f}) {
        RunFrame();
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_EQ(Input::MousePosition(), Vector2(100, y));
    }
    EXPECT_FALSE(script.Finished());
    RunFrame();  // frame 6
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 400));
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputTest, TouchDragKeepsItsFingerThroughEveryPhase) {
    ScriptedInput touch(ScriptedInput::Pointer::Touch);
    // Starts in frame 0 with two steps for finger 4: 15 a step, at the end in frame 2 and lifted
    // in frame 3, so frame 4 finds no touch.
    touch.Drag(0, {0, 0}, {30, 0}, 2, 4);
    TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended};
    Vector2 positions[] = {{0, 0}, {15, 0}, {30, 0}, {30, 0}};
    for (int f = 0; f < 4; ++f) {
        Input::BeginFrame();
        touch.Advance(f);
        ASSERT_EQ(Input::TouchCount(), 1) << f;
        EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
        EXPECT_EQ(Input::GetTouch(0).phase, expected[f]) << f;
        EXPECT_EQ(Input::GetTouch(0).position, positions[f]) << f;
    }
    Input::BeginFrame();
    touch.Advance(4);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(ScriptedInputTest, TapGoesDownOnItsFrameAndUpOnTheNext) {
    // The press falls in frame 0 and the release in frame 1, so a game sees the button held in
    // between.
    script.Tap(0, {5, 6});
    RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(5, 6));
}

TEST_F(ScriptedInputTest, ActionsOfOneFrameRunInOrderAndALateAdvanceCatchesUp) {
    script.Press(3, {1, 1}).Release(3).Press(3, {2, 2}, 1);
    script.Press(1, {9, 9}, 2);
    // Jumps straight to frame 5, so the overdue actions run in this one call, sorted by frame and
    // then by the order they were queued. Button 2 of frame 1 goes first though it was added last,
    // then button 0 goes down and up, then button 1 goes down at (2, 2).
    script.Advance(5);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButton(2));
    EXPECT_EQ(Input::MousePosition(), Vector2(2, 2)) << "the last press of frame 3 came after frame 1's";
    EXPECT_TRUE(script.Finished());
    script.Advance(5);
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputTest, ClearDropsPendingActions) {
    script.Tap(1, {1, 1});
    script.Clear();
    EXPECT_TRUE(script.Finished());
    // An empty script reports -1, one before the first frame.
    EXPECT_EQ(script.LastFrame(), -1);
    // Two frames reach frame 1, where the dropped tap would have pressed.
    RunFrame();
    RunFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace
}  // namespace engine
