/*
 * Feeds presses, moves and releases to a TouchInputManager one frame at a time and checks the
 * gestures it announces. A log listens to all five gesture events and keeps their order and their
 * latest payload, which the tests compare after each frame. A press opens with three gestures at
 * once, may give one swipe while the pointer is down, and closes with the end of the hold. Swipe
 * length is judged against the screen width, so the distances used here hold only for a screen
 * 1080 pixels wide.
 */
#include "game/input/touch_input_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/time.h"
#include "game/core/events/gesture_events.h"
#include "tests/game/input/input_fixture.h"

namespace {

using engine::Vector2;

// Records the gestures in the order in which they were delivered.
class GestureLog {
public:
    // The events are bound to this very object, so the log must stay where it is from here until
    // its destructor removes the same five listeners.
    void Subscribe() {
        TapDetected::AddListener<&GestureLog::OnTap>(this);
        HoldStartDetected::AddListener<&GestureLog::OnHoldStart>(this);
        HoldEndDetected::AddListener<&GestureLog::OnHoldEnd>(this);
        SwipeStartDetected::AddListener<&GestureLog::OnSwipeStart>(this);
        SwipeEndDetected::AddListener<&GestureLog::OnSwipeEnd>(this);
    }
    // A listener left behind would be called on a log that no longer exists when a later test
    // raises a gesture.
    ~GestureLog() {
        TapDetected::RemoveListener<&GestureLog::OnTap>(this);
        HoldStartDetected::RemoveListener<&GestureLog::OnHoldStart>(this);
        HoldEndDetected::RemoveListener<&GestureLog::OnHoldEnd>(this);
        SwipeStartDetected::RemoveListener<&GestureLog::OnSwipeStart>(this);
        SwipeEndDetected::RemoveListener<&GestureLog::OnSwipeEnd>(this);
    }

    // The names pile up over the whole test, while each slot below holds only the latest event of
    // its kind and is null until the first one.
    std::vector<std::string> names;
    std::shared_ptr<const TapDetected> tap;
    std::shared_ptr<const HoldStartDetected> holdStart;
    std::shared_ptr<const HoldEndDetected> holdEnd;
    std::shared_ptr<const SwipeStartDetected> swipeStart;
    std::shared_ptr<const SwipeEndDetected> swipeEnd;

private:
    void OnTap(const TapDetected& e) { Note("Tap", tap, e); }
    void OnHoldStart(const HoldStartDetected& e) { Note("HoldStart", holdStart, e); }
    void OnHoldEnd(const HoldEndDetected& e) { Note("HoldEnd", holdEnd, e); }
    void OnSwipeStart(const SwipeStartDetected& e) { Note("SwipeStart", swipeStart, e); }
    void OnSwipeEnd(const SwipeEndDetected& e) { Note("SwipeEnd", swipeEnd, e); }
    template <class T>
    void Note(const char* name, std::shared_ptr<const T>& slot, const T& e) {
        names.emplace_back(name);
        // The slot shares ownership of the event, so a test can read it after delivery is over.
        slot = e.Shared();
    }
};

using Names = std::vector<std::string>;

class TouchInputManagerTest : public InputScene {
protected:
    void SetUp() override {
        InputScene::SetUp();
        // The log subscribes before the manager exists, so it cannot miss a gesture.
        log.Subscribe();
        Create("Input").AddComponent<TouchInputManager>();
    }
    GestureLog log;
};

TEST_F(TouchInputManagerTest, AQuickPressGivesTapHoldAndSwipeStartThenOneHoldEndAndNoSwipe) {
    const Vector2 point(300.0f, 400.0f);
    Press(point);
    EXPECT_EQ(log.names, (Names{"Tap", "HoldStart", "SwipeStart"}));
    EXPECT_EQ(log.tap->Position, point);
    EXPECT_EQ(log.swipeStart->Position, point);

    Release(point + Vector2(5.0f, 0.0f));
    EXPECT_EQ(log.names, (Names{"Tap", "HoldStart", "SwipeStart", "HoldEnd"}));
    EXPECT_FLOAT_EQ(log.holdEnd->Duration, 1.0f / 60.0f)
        << "the release frame counts, the press frame does not";
    EXPECT_EQ(log.holdEnd->Position, point + Vector2(5.0f, 0.0f));

    // A move of 500 pixels would be long enough for a swipe if the press were still open.
    Hold(point + Vector2(500.0f, 0.0f));
    EXPECT_EQ(log.names.size(), 4u) << "a released press reports nothing more";
}

// The 29 held frames and the release frame make 30 frames of 1/60 second, which is 0.5. Measured
// in scaled time the hold would last only 0.125.
TEST_F(TouchInputManagerTest, TheHoldCountsRealTimeWhateverTheTimeScale) {
    engine::Time::SetTimeScale(0.25f);
    Press({100.0f, 100.0f});
    for (int i = 0; i < 29; ++i) {
        Hold({100.0f, 100.0f});
    }
    Release({100.0f, 100.0f});

    ASSERT_TRUE(log.holdEnd);
    EXPECT_NEAR(log.holdEnd->Duration, 0.5f, 1e-4f);
}

TEST_F(TouchInputManagerTest, ASwipeNeedsMoreThanATenthOfTheScreenWidth) {
    struct Case {
        Vector2 move;
        bool swipe;
        SwipeDirection direction;
    };
    // A tenth of 1080 is 108, and the move must exceed it: 108 is no swipe, 109 is one. Length is
    // taken along the line and not per axis, so (77, 77) passes with 108.9 and (76, -76) fails
    // with about 107.5. The direction is not checked where no swipe is expected.
    const Case cases[] = {
        {{108.0f, 0.0f}, false, SwipeDirection::Right}, {{109.0f, 0.0f}, true, SwipeDirection::Right},
        {{-109.0f, 0.0f}, true, SwipeDirection::Left},  {{0.0f, 109.0f}, true, SwipeDirection::Up},
        {{0.0f, -108.0f}, false, SwipeDirection::Down}, {{0.0f, -109.0f}, true, SwipeDirection::Down},
        {{77.0f, 77.0f}, true, SwipeDirection::Up},  // 108.9 px along the diagonal
        {{76.0f, -76.0f}, false, SwipeDirection::Down},
    };
    ASSERT_EQ(engine::Screen::Width(), 1080);
    const Vector2 start(540.0f, 960.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << ", " << c.move.y);
        // The slot outlives a case, so an earlier swipe would otherwise be taken for one of this
        // case.
        log.swipeEnd.reset();
        Press(start);
        Hold(start + c.move);
        ASSERT_EQ(static_cast<bool>(log.swipeEnd), c.swipe);
        if (c.swipe) {
            EXPECT_EQ(log.swipeEnd->Direction, c.direction);
            EXPECT_EQ(log.swipeEnd->StartPosition, start);
            EXPECT_EQ(log.swipeEnd->EndPosition, start + c.move);
        }
        // The release ends the press, so that the next case starts from a new one.
        Release(start + c.move);
    }
}

TEST_F(TouchInputManagerTest, ASwipeIsReportedWhileTheFingerIsDownAndOncePerPress) {
    const Vector2 start(200.0f, 500.0f);
    Press(start);
    // Each move is only 60 pixels, too short alone. The swipe comes at the second because the
    // distance is measured from where the press began, 120 pixels away.
    Hold(start + Vector2(0.0f, 60.0f));
    Hold(start + Vector2(0.0f, 120.0f));
    EXPECT_EQ(log.names, (Names{"Tap", "HoldStart", "SwipeStart", "SwipeEnd"}));
    EXPECT_EQ(log.swipeEnd->EndPosition, start + Vector2(0.0f, 120.0f));

    Hold(start + Vector2(0.0f, 400.0f));
    Hold(start + Vector2(-400.0f, 400.0f));
    Release(start);
    EXPECT_EQ(log.names, (Names{"Tap", "HoldStart", "SwipeStart", "SwipeEnd", "HoldEnd"}));

    // A new press allows a new swipe. Its three opening gestures and the swipe bring the five
    // earlier names to nine.
    Press(start);
    Hold(start + Vector2(-200.0f, 0.0f));
    ASSERT_EQ(log.names.size(), 9u);
    EXPECT_EQ(log.names.back(), "SwipeEnd");
    EXPECT_EQ(log.swipeEnd->Direction, SwipeDirection::Left);
}

// Horizontal needs the width to be strictly greater than the height, signs aside. Otherwise a
// positive y means Up and the rest Down, which is why no movement at all counts as Down. The
// function is static, so no scene is needed.
TEST(SwipeDirectionTest, HorizontalOnlyWhenWiderThanTallSoDiagonalTiesAreVertical) {
    struct Case {
        Vector2 delta;
        SwipeDirection expected;
    };
    const Case cases[] = {
        {{100.0f, 100.0f}, SwipeDirection::Up},    {{-100.0f, 100.0f}, SwipeDirection::Up},
        {{100.0f, -100.0f}, SwipeDirection::Down}, {{-100.0f, -100.0f}, SwipeDirection::Down},
        {{101.0f, 100.0f}, SwipeDirection::Right}, {{-101.0f, -100.0f}, SwipeDirection::Left},
        {{0.0f, 0.0f}, SwipeDirection::Down},
    };
    const engine::Vector2 start(10.0f, 20.0f);
    for (const Case& c : cases) {
        EXPECT_EQ(TouchInputManager::DirectionOf(start, start + c.delta), c.expected)
            << c.delta.x << ", " << c.delta.y;
    }
}

TEST_F(TouchInputManagerTest, GesturesTellWhetherTheyTouchedTheInterface) {
    // The bar covers y 0 to 300 across the full width, so the point at 150 lies on it and the one
    // at 1200 does not.
    UiBlock({0.0f, 0.0f}, {1080.0f, 300.0f});  // a bottom bar of buttons
    const Vector2 onBar(540.0f, 150.0f);
    const Vector2 onField(540.0f, 1200.0f);
    struct Case {
        const char* name;
        Vector2 from;
        Vector2 to;
        bool overUI;
    };
    // The opening gestures are judged by the press point and the end of the hold by the release
    // point, but a swipe counts as over the interface if either end is. The first case ends at y
    // 650, clear of the bar, so its swipe is flagged and its hold end is not.
    const Case cases[] = {
        {"starts on the bar, ends on the field", onBar, onBar + Vector2(0.0f, 500.0f), true},
        {"starts on the field, ends on the bar", onField, onBar, true},
        {"stays on the field", onField, onField + Vector2(300.0f, 0.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Press(c.from);
        EXPECT_EQ(log.tap->IsOverUI, c.from == onBar);
        EXPECT_EQ(log.holdStart->IsOverUI, c.from == onBar);
        EXPECT_EQ(log.swipeStart->IsOverUI, c.from == onBar);
        Hold(c.to);
        ASSERT_TRUE(log.swipeEnd);
        EXPECT_EQ(log.swipeEnd->IsOverUI, c.overUI);
        Release(c.to);
        EXPECT_EQ(log.holdEnd->IsOverUI, c.to == onBar);
        // Without this the check for a swipe in the next case could pass on the old event.
        log.swipeEnd.reset();
    }
}

}  // namespace
