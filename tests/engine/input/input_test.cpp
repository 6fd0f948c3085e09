/*
 * Feeds raw button, pointer and touch events into the static Input class and checks what a game
 * reads back. BeginFrame() opens a frame: it clears the went-down and went-up flags, turns idle
 * touches Stationary and removes those that ended, and events fed after it belong to the new
 * frame. The first touch also drives mouse button 0 and the mouse position, so touches can be read
 * through the mouse calls. The state is shared by the whole process, which is why the fixture
 * resets it around each test.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// The expected down and up are events of the frame and can both be true, while held is the state
// after the frame's last event.
struct ButtonFrame {
    std::string feed;  // 'D' down, 'U' up, in order within the frame
    bool down;
    bool held;
    bool up;
};

// The name becomes the suffix of the generated test, so it may hold only letters, digits and
// underscores and must be unique in the list.
struct ButtonSequence {
    const char* name;
    std::vector<ButtonFrame> frames;
};

class InputButtonTest : public InputTest, public ::testing::WithParamInterface<ButtonSequence> {};

TEST_P(InputButtonTest, ReportsWentDownHeldAndWentUpPerFrame) {
    for (int button : {0, 1, 2}) {
        // SetUp() runs once for the three buttons, so each needs its own fresh start.
        Input::Reset();
        int index = 0;
        for (const ButtonFrame& frame : GetParam().frames) {
            Input::BeginFrame();
            for (char event : frame.feed) {
                Input::FeedPointerButton(button, event == 'D');
            }
            // The index in the trace is the one before the increment, so frames count from 0.
            SCOPED_TRACE("button " + std::to_string(button) + ", frame " + std::to_string(index++));
            EXPECT_EQ(Input::GetMouseButtonDown(button), frame.down);
            EXPECT_EQ(Input::GetMouseButton(button), frame.held);
            EXPECT_EQ(Input::GetMouseButtonUp(button), frame.up);
        }
    }
}

// Edges follow changes of state, not raw events. "DU" gives down and up with nothing held, "UD" on
// a held button gives both with the button held again, the second "D" of "DD" adds nothing, and a
// "U" without a press reports no release.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InputButtonTest,
    ::testing::Values(
        ButtonSequence{"PressHoldRelease",
                       {{"D", true, true, false},
                        {"", false, true, false},
                        {"U", false, false, true},
                        {"", false, false, false}}},
        ButtonSequence{"PressAndReleaseInOneFrame", {{"DU", true, false, true}, {"", false, false, false}}},
        ButtonSequence{"ReleaseAndPressAgainInOneFrame",
                       {{"D", true, true, false}, {"UD", true, true, true}, {"", false, true, false}}},
        ButtonSequence{"RepeatedEventsCountOnce",
                       {{"DD", true, true, false},
                        {"D", false, true, false},
                        {"UU", false, false, true},
                        {"U", false, false, false}}},
        ButtonSequence{"ReleaseWithoutPress", {{"U", false, false, false}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InputTest, ButtonsAreIndependentAndOutOfRangeButtonsAreIgnored) {
    Input::BeginFrame();
    Input::FeedPointerButton(1, true);
    // Indices outside the range are dropped when fed and read as false, so callers need no check
    // of their own.
    Input::FeedPointerButton(-1, true);
    Input::FeedPointerButton(8, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(2));
    for (int button : {-1, 8, 1000}) {
        EXPECT_FALSE(Input::GetMouseButtonDown(button));
        EXPECT_FALSE(Input::GetMouseButton(button));
        EXPECT_FALSE(Input::GetMouseButtonUp(button));
    }
    // Button 1 gets no event in this frame: it stays held, but its went-down flag is gone.
    Input::BeginFrame();
    Input::FeedPointerButton(0, true);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, PointerPositionFollowsTheMouse) {
    EXPECT_EQ(Input::MousePosition(), Vector2(0.0f));
    Input::FeedPointerPosition({10, 20});
    Input::FeedPointerPosition({30, 40});
    EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));
    // A new frame keeps the last position, unlike the button flags.
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsRemovedAfterItsEndFrame) {
    Input::BeginFrame();
    Input::FeedTouch(7, TouchPhase::Began, {100, 200});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0.0f));

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::BeginFrame();
    Input::FeedTouch(7, TouchPhase::Moved, {110, 190});
    Input::FeedTouch(7, TouchPhase::Moved, {115, 195});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(115, 195));
    // The delta runs from where the touch stood when the frame began, not from the previous move:
    // (115, 195) - (100, 200) = (15, -5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, -5));

    Input::BeginFrame();
    Input::FeedTouch(7, TouchPhase::Moved, {115, 195});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "a move to the same point is no move";
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0.0f));

    Input::BeginFrame();
    Input::FeedTouch(7, TouchPhase::Ended, {120, 195});
    // An ended touch stays readable for the rest of its frame, so the game can see the end. The
    // next BeginFrame() removes it.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    Input::FeedTouch(7, TouchPhase::Moved, {500, 500});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 195)) << "an ended touch takes no more moves";

    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// A touch has a single phase per frame, so an end that comes in the frame of the begin is held
// back to the next one. The position is already the final (6, 5) in the first frame. Button 0 is
// spread over two frames in the same way, whereas a real mouse click within one frame reports both
// edges at once.
TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameReportsBothPhases) {
    for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
        Input::Reset();
        Input::BeginFrame();
        Input::FeedTouch(1, TouchPhase::Began, {5, 5});
        Input::FeedTouch(1, end, {6, 5});
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(0).position, Vector2(6, 5));
        EXPECT_TRUE(Input::GetMouseButtonDown(0));

        Input::BeginFrame();
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, end);
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        EXPECT_FALSE(Input::GetMouseButton(0));

        Input::BeginFrame();
        EXPECT_EQ(Input::TouchCount(), 0);
    }
}

TEST_F(InputTest, FingersKeepTheirIdsAndTheNextFingerBecomesFirst) {
    Input::BeginFrame();
    Input::FeedTouch(3, TouchPhase::Began, {1, 1});
    Input::FeedTouch(9, TouchPhase::Began, {2, 2});
    ASSERT_EQ(Input::TouchCount(), 2);

    Input::BeginFrame();
    // The canceled touch keeps index 0 until the next frame starts. Then finger 9 moves down from
    // index 1, so a finger has to be tracked by its id and not by its index.
    Input::FeedTouch(3, TouchPhase::Canceled, {1, 1});
    Input::FeedTouch(9, TouchPhase::Moved, {4, 2});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);

    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Finger 9 is now the first touch, so the pointer jumps to its position.
    EXPECT_EQ(Input::MousePosition(), Vector2(4, 2));
}

TEST_F(InputTest, LostBeginsAndStrayEndsAreTolerated) {
    Input::BeginFrame();
    // An end for an unknown finger creates no touch, but a move for one starts it as Began, so a
    // lost begin does not lose the finger.
    Input::FeedTouch(4, TouchPhase::Ended, {1, 1});
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::FeedTouch(5, TouchPhase::Moved, {2, 2});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // An index outside the list gives a touch with id 0 instead of failing. A finger could carry
    // that id as well, so loops should go by TouchCount().
    EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputTest, FirstFingerActsAsThePrimaryPointer) {
    // A mouse position from before the touch, which the finger must override.
    Input::FeedPointerPosition({1, 1});
    Input::BeginFrame();
    Input::FeedTouch(2, TouchPhase::Began, {50, 60});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));

    Input::BeginFrame();
    Input::FeedTouch(2, TouchPhase::Moved, {70, 60});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(70, 60));

    Input::BeginFrame();
    Input::FeedTouch(2, TouchPhase::Ended, {75, 60});
    // The button goes up in the frame of the end, while the touch itself is still listed.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(75, 60)) << "the pointer stays where the finger lifted";
}

TEST_F(InputTest, ResetForgetsButtonsTouchesAndPosition) {
    // Fed without a BeginFrame(), so the went-down flag is still set when Reset() has to clear it.
    Input::FeedPointerButton(0, true);
    Input::FeedPointerPosition({3, 3});
    Input::FeedTouch(1, TouchPhase::Began, {4, 4});
    Input::Reset();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition(), Vector2(0.0f));
}

}  // namespace
}  // namespace engine
