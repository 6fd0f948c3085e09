/*
 * Drives toggles, sliders and buttons with simulated pointer input and checks the state they end
 * in and the notifications they send. ToggleGroupTest and SliderTest build their widgets on a
 * canvas and hook a recorder to the change events; a test then clicks, drags or calls setters and
 * compares the state with the record. Setters ending in WithoutNotify change the state and must
 * leave the record alone. The button tests let time pass with Wait before they read tints and
 * scales, because these animate. The last two tests use UiEvent directly, without a widget.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Slider;
using engine::ui::SliderDirection;
using engine::ui::Toggle;
using engine::ui::ToggleGroup;
using engine::ui::Transition;
using ui_testing::ScreenCentre;
using ui_testing::UiTest;

class ToggleGroupTest : public UiTest {
protected:
    // Three toggles side by side in one group, each logging its changes.
    void Build(bool allowSwitchOff, bool firstOn) {
        engine::ui::Canvas& canvas = MakeCanvas();
        group = canvas.GetGameObject().AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            const std::string name = std::string(1, static_cast<char>('A' + i));
            // The boxes are 200 wide with centres at -300, 0 and 300 from the middle. At repeats
            // this sum, so the two must change together or the clicks miss.
            Image& background = Box(canvas, {-300.0f + 300.0f * static_cast<float>(i), 0}, {200, 200}, name);
            Image& check = Box(background, {0, 0}, {100, 100}, name + " check");
            auto* toggle = background.GetGameObject().AddComponent<Toggle>();
            toggle->SetGraphic(&check);
            // State first, then the group, then the listener, so whatever these two calls change
            // leaves no trace in the log.
            toggle->SetIsOnWithoutNotify(firstOn && i == 0);
            toggle->SetGroup(group);
            toggle->OnValueChanged().AddListener(
                [this, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
            toggles.push_back(toggle);
        }
        // Without this wait, Build(false, false) would leave the three toggles off, as it is Start
        // that turns the first one on.
        Wait(1);  // the group's Start
    }
    Vector2 At(int index) const {
        return ScreenCentre + Vector2(-300.0f + 300.0f * static_cast<float>(index), 0);
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* toggle : toggles) {
            states.push_back(toggle->IsOn());
        }
        return states;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    // The toggle's letter plus the sign of its new state, in the order the notifications came.
    std::vector<std::string> log;
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
    Build(false, true);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    Click(At(2));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The toggle that loses its place reports before the one that was clicked.
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "C+"}));
    EXPECT_FALSE(toggles[0]->GetGraphic()->Enabled());
    EXPECT_TRUE(toggles[2]->GetGraphic()->Enabled());

    log.clear();
    Click(At(2));  // the last one on stays on
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The rule binds code as well as clicks: turning off the last one is refused and no listener
    // hears of it.
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(log.empty());

    // Silent for both toggles involved: B comes on, the group turns C off, and the log stays
    // empty.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(log.empty());
    // Clearing the whole group gets past the rule that keeps the last toggle on.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, SwitchingOffWhenTheGroupAllowsIt) {
    Build(true, true);
    // With switching off allowed, a click on the toggle that is on turns it off, and no other one
    // steps in for it.
    Click(At(0));
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"A-"}));
}

TEST_F(ToggleGroupTest, StartTurnsTheFirstOnWhenNoneIs) {
    Build(false, false);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    ASSERT_EQ(group->ActiveToggles().size(), 1u);
    EXPECT_EQ(group->ActiveToggles()[0], toggles[0]);
}

// A new toggle starts off, so the first click turns it on. With no group to hold it, the second
// click turns it off again.
TEST_F(UiTest, ToggleWithoutGroupFlipsOnEachClick) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& image = Box(canvas, {0, 0}, {200, 200});
    auto* toggle = image.GetGameObject().AddComponent<Toggle>();
    int changes = 0;
    toggle->OnValueChanged().AddListener([&changes](bool) { ++changes; });
    Click(ScreenCentre);
    EXPECT_TRUE(toggle->IsOn());
    Click(ScreenCentre);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(changes, 2);
}

class SliderTest : public UiTest {
protected:
    // A 1000 x 40 slider centred on the screen with a fill area and a handle area.
    Slider& Build(SliderDirection direction = SliderDirection::LeftToRight) {
        engine::ui::Canvas& canvas = MakeCanvas();
        Image& track = Box(canvas, {0, 0}, {1000, 40}, "Slider");
        RectTransform& fillArea = Element(track, {0, 0}, {0, 0}, "Fill Area");
        // Anchors from corner to corner with no extra size make the area as large as the track, so
        // an anchor of 0.25 inside it lies a quarter along the track.
        fillArea.SetAnchors({0, 0}, {1, 1});
        fill = &Element(fillArea, {0, 0}, {0, 0}, "Fill");
        fill->GetGameObject().AddComponent<Image>();
        RectTransform& handleArea = Element(track, {0, 0}, {0, 0}, "Handle Area");
        handleArea.SetAnchors({0, 0}, {1, 1});
        handle = &Element(handleArea, {0, 0}, {40, 0}, "Handle");
        slider = track.GetGameObject().AddComponent<Slider>();
        slider->SetDirection(direction);
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // Added last, so values holds no change made by the calls above.
        slider->OnValueChanged().AddListener([this](float v) { values.push_back(v); });
        return *slider;
    }
    // The screen point at a fraction of the track's length.
    static Vector2 Along(float fraction) { return {40.0f + 1000.0f * fraction, 960.0f}; }

    // Build points these three at the newest slider. A second Build in one test leaves the earlier
    // widgets in the scene.
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;
};

// One drag: the slider's settings, where the pointer ends as a fraction of the track from its left
// edge, and the value this must give.
struct DragCase {
    std::string name;
    float min;
    float max;
    bool wholeNumbers;
    SliderDirection direction;
    float pointerFraction;  // may lie outside the track
    float value;
};

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    // Worked values: a quarter of 10 to 50 is 10 + 0.25 * 40 = 20; 0.3 of 1 to 10 is 1 + 0.3 * 9 =
    // 3.7, rounded to 4; right to left, 0.2 from the left is 0.8 from the start, so 80.
    const DragCase cases[] = {
        {"middle", 0, 1, false, SliderDirection::LeftToRight, 0.5f, 0.5f},
        {"quarter of a range", 10, 50, false, SliderDirection::LeftToRight, 0.25f, 20.0f},
        {"past the end clamps", 0, 1, false, SliderDirection::LeftToRight, 1.4f, 1.0f},
        {"before the start clamps", 0, 1, false, SliderDirection::LeftToRight, -0.3f, 0.0f},
        {"whole numbers round", 1, 10, true, SliderDirection::LeftToRight, 0.3f, 4.0f},
        {"right to left", 0, 100, false, SliderDirection::RightToLeft, 0.2f, 80.0f},
    };
    for (const DragCase& c : cases) {
        Slider& s = Build(c.direction);
        // The maximum goes first because a new slider runs from 0 to 1: setting a minimum of 10
        // first would put it above the maximum.
        s.SetMaxValue(c.max);
        s.SetMinValue(c.min);
        s.SetWholeNumbers(c.wholeNumbers);
        s.SetValueWithoutNotify(c.min);
        values.clear();
        // The press jumps to a value unlike both the start and the result. This matters when those
        // two are equal: -0.3 clamps to 0, the starting value, and only the way back from 0.6
        // gives a change to report.
        Press(Along(0.6f));
        MoveTo(Along(c.pointerFraction));
        EXPECT_NEAR(s.Value(), c.value, 1e-3f) << c.name;
        Release(Along(c.pointerFraction));
        // Has to stop the test on failure, since back() on an empty vector is undefined.
        ASSERT_FALSE(values.empty()) << c.name;
        EXPECT_NEAR(values.back(), c.value, 1e-3f) << c.name;
        MoveTo(Along(0.0f));  // released: moving no longer drags
        EXPECT_NEAR(s.Value(), c.value, 1e-3f) << c.name;
        // The slider's parent is the canvas from Build. Switching it off takes the old slider out
        // of the way before the next case puts one in the same place.
        s.GetGameObject().GetTransform().Parent()->GetGameObject().SetActive(false);
    }
}

TEST_F(SliderTest, DragKeepsThePointerUntilReleaseEvenOverOtherElements) {
    Slider& s = Build();
    engine::ui::Canvas* canvas = s.GetGameObject().GetComponentInParent<engine::ui::Canvas>();
    auto* button = Box(*canvas, {0, 400}, {300, 300}, "Button").GetGameObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });
    Press(Along(0.1f));
    MoveTo(ScreenCentre + Vector2(400, 400));  // over the button, to the right of the middle
    // Only x counts for a horizontal slider: 540 + 400 = 940, and (940 - 40) / 1000 = 0.9. The
    // offset of 400 in y changes nothing.
    EXPECT_NEAR(s.Value(), 0.9f, 1e-3f);
    Release(ScreenCentre + Vector2(0, 400));
    // The release lands on the button's centre, yet it is no click, because the press began on the
    // slider. The slider follows to x = 540, halfway along.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(s.Value(), 0.5f, 1e-3f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Slider& s = Build();
    s.SetMaxValue(200);
    s.SetValue(50);
    // 50 of 200 is 0.25, so the fill is 250 of 1000 wide and the handle's centre sits at 40 + 250
    // = 290.
    EXPECT_EQ(fill->AnchorMax(), Vector2(0.25f, 1.0f));
    EXPECT_NEAR(fill->WorldBounds().width, 250.0f, 1e-3f);
    EXPECT_EQ(handle->AnchorMin(), Vector2(0.25f, 0.0f));
    EXPECT_NEAR(handle->WorldBounds().Center().x, 40.0f + 250.0f, 1e-3f);
    // Clamped to the maximum, and the listener receives the clamped 200, not 500.
    s.SetValue(500);
    EXPECT_EQ(s.Value(), 200.0f);
    EXPECT_EQ(values, (std::vector<float>{50.0f, 200.0f}));
    s.SetValue(200);  // unchanged: no notification
    EXPECT_EQ(values.size(), 2u);

    s.SetDirection(SliderDirection::RightToLeft);
    // 150 of 200 is 0.75, measured from the right edge, so the fill spans 1 - 0.75 = 0.25 up to 1.
    s.SetValueWithoutNotify(150);
    EXPECT_EQ(fill->AnchorMin(), Vector2(0.25f, 0.0f));
    EXPECT_EQ(fill->AnchorMax(), Vector2(1.0f, 1.0f));

    // A Filled fill image shows the value as its fill amount over the whole area.
    auto* image = fill->GetGameObject().GetComponent<Image>();
    image->SetType(engine::ui::ImageType::Filled);
    s.SetValueWithoutNotify(100);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
    EXPECT_EQ(fill->AnchorMax(), Vector2(1.0f, 1.0f));
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    Slider& s = Build();
    // The slider starts at 0, so a reaction to the press, the move or the release would show in
    // the value or in the record.
    s.SetInteractable(false);
    Press(Along(0.8f));
    MoveTo(Along(0.9f));
    Release(Along(0.9f));
    EXPECT_EQ(s.Value(), 0.0f);
    EXPECT_TRUE(values.empty());
}

TEST_F(UiTest, ButtonTintsItsTargetByState) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& image = Box(canvas, {0, 0}, {200, 200});
    image.SetColor(Color(1.0f, 0.5f, 0.0f));
    auto* button = image.GetGameObject().AddComponent<Button>();
    button->SetPressedColor(Color(0.5f, 0.5f, 0.5f));
    Press(ScreenCentre);
    // Has to outlast the fade; an earlier reading would catch a colour between the two states.
    Wait(10);  // fades over 0.1 s of real time
    EXPECT_NEAR(image.Tint().r, 0.5f, 1e-4f);
    EXPECT_EQ(image.GetColor(), Color(1.0f, 0.5f, 0.0f));  // the colour itself is left alone
    Release(ScreenCentre);
    Wait(10);
    EXPECT_NEAR(image.Tint().r, 1.0f, 1e-4f);

    // A group on the button's own object is enough to disable it, without a call to the button
    // itself.
    image.GetGameObject().AddComponent<engine::ui::CanvasGroup>()->SetInteractable(false);
    Wait(10);
    EXPECT_NEAR(image.Tint().a, button->DisabledColor().a, 1e-4f);
}

TEST_F(UiTest, ScalePunchReturnsToTheScaleBeforeThePress) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& image = Box(canvas, {0, 0}, {200, 200});
    image.GetTransform().SetLocalScale(Vector3(1.5f));
    auto* button = image.GetGameObject().AddComponent<Button>();
    button->SetTransition(Transition::Scale);
    engine::Time::SetTimeScale(0.0f);  // a paused game still animates its buttons
    Press(ScreenCentre);
    Wait(10);
    // The pressed scale multiplies the object's own 1.5, so the release must lead back to 1.5 and
    // not to 1.
    EXPECT_NEAR(image.GetTransform().LocalScale().x, 1.5f * button->PressedScale(), 1e-4f);
    Release(ScreenCentre);
    Wait(30);
    EXPECT_NEAR(image.GetTransform().LocalScale().x, 1.5f, 1e-4f);
    // The time scale is shared by the whole process. The checks above are EXPECTs, which do not
    // leave the test, so this line runs even when one fails.
    engine::Time::SetTimeScale(1.0f);
}

TEST(UiEventTest, ListenersRunInOrderAndChangesDuringARunWaitForTheNext) {
    engine::ui::UiEvent<int> event;
    std::vector<std::string> log;
    // Captured by reference: the id exists only after the second AddListener, and the first
    // listener reads it when it runs.
    int second = 0;
    event.AddListener([&](int v) {
        log.push_back("first " + std::to_string(v));
        // Takes effect within the running Invoke: "second" is next in line and is skipped. The
        // listener added below is first called by the next Invoke.
        event.RemoveListener(second);
        event.AddListener([&](int w) { log.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { log.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
    log.clear();
    // The first listener adds one more late listener here, but only the one from the previous run
    // is called, so "late 2" appears once.
    event.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST_F(UiTest, ListenersBoundToAnOwnerStopWithIt) {
    engine::GameObject& owner = Create("Owner");
    engine::ui::UiEvent<> event;
    int calls = 0;
    event.AddListener(owner, [&calls] { ++calls; });
    event.Invoke();
    GetScene().Destroy(owner);
    // Gives the scene time to carry out the destruction. Nobody calls RemoveListener; the owner's
    // end is what ends the binding.
    Wait(1);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 0);
}

}  // namespace
