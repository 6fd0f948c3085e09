/*
 * Drives a Counter through frames and checks its values and the text and scale of its label. Make
 * puts the component on an object whose child label holds the authored text and stores that label
 * in the fixture, so it has to run before LabelScale or any check on the label. On an active
 * object a new target shows in CurrentValue inside Set, while AnimatedValue and the label follow
 * over later frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/time/time.h"
#include "game/ui/kit/counter.h"
#include "tests/game/ui/kit/ui_framework_fixture.h"

namespace {

class CounterTest : public ui_framework_testing::UiFrameworkTest {
protected:
    // A counter on an object whose label (a child) carries the authored text.
    Counter& Make(const std::string& authored) {
        engine::ui::Canvas& canvas = MakeCanvas();
        engine::GameObject& object = Child(canvas, "Counter");
        label = &Label(object, authored);
        return *object.AddComponent<Counter>();
    }
    [[nodiscard]] float LabelScale() const { return label->GetTransform().LocalScale().x; }

    engine::ui::Text* label = nullptr;
};

TEST_F(CounterTest, UsesTheLocalizedTextOfItsLabelAsTheFormat) {
    Counter& counter = Make("LevelFormat");
    counter.Initialize(3);
    EXPECT_EQ(label->GetText(), "Level 3");
    EXPECT_EQ(counter.CurrentValue(), 3);
}

TEST_F(CounterTest, FormatWithoutPlaceholderIsShownUnchanged) {
    Counter& counter = Make("Coins");
    counter.Set(5);
    Seconds(1.0f);
    EXPECT_EQ(label->GetText(), "Coins");
    EXPECT_EQ(counter.AnimatedValue(), 5);
}

TEST_F(CounterTest, SetCountsUpWhileThePopHoldsThenShrinksBack) {
    Counter& counter = Make("{0}");
    counter.Initialize(0);
    counter.Set(100);
    EXPECT_EQ(counter.CurrentValue(), 100);
    EXPECT_EQ(label->GetText(), "0") << "nothing moves inside the call";

    Seconds(0.3f);
    EXPECT_NEAR(LabelScale(), 1.1f, 1e-4f) << "grown by 0.15 s, held while counting";
    EXPECT_GT(counter.AnimatedValue(), 0);
    EXPECT_LT(counter.AnimatedValue(), 100);
    EXPECT_EQ(label->GetText(), std::to_string(counter.AnimatedValue()));

    // This lands 0.52 s after Set: the count has ended but the pop is still shrinking, so both
    // checks hold only in this short gap. The next step reaches 0.72 s, past the end at 0.65 s.
    Seconds(0.22f);
    EXPECT_EQ(label->GetText(), "100");
    EXPECT_GT(LabelScale(), 1.0f) << "shrinking until 0.65 s";
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
}

TEST_F(CounterTest, SetToTheTargetOrOnAnInactiveObjectTakesEffectAtOnceWithoutPop) {
    Counter& counter = Make("{0}");
    counter.Initialize(7);
    counter.Set(7);
    EXPECT_EQ(label->GetText(), "7");
    Frames(3);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);

    counter.GetGameObject().SetActive(false);
    // An inactive object takes the value inside the call. The frames run after reactivation show
    // that no pop was left waiting.
    counter.Set(42);
    EXPECT_EQ(label->GetText(), "42");
    EXPECT_EQ(counter.AnimatedValue(), 42);
    counter.GetGameObject().SetActive(true);
    Frames(3);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f);
}

TEST_F(CounterTest, SetDuringACountRestartsFromTheShownValue) {
    Counter& counter = Make("{0}");
    counter.Initialize(0);
    counter.Set(100);
    Seconds(0.2f);
    const int shown = counter.AnimatedValue();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 100);

    counter.Set(0);
    EXPECT_EQ(counter.AnimatedValue(), shown) << "the old count stops where it is, it does not complete";
    EXPECT_EQ(counter.CurrentValue(), 0);
    int highest = shown;
    // Sampling after each frame matters, since a climb towards 100 before turning back would leave
    // no trace in the final text.
    while (engine::Time::GameTime() < 1.0f) {
        Frames(1);
        highest = std::max(highest, counter.AnimatedValue());
    }
    EXPECT_EQ(highest, shown) << "the new count starts from the shown value and goes down";
    EXPECT_EQ(label->GetText(), "0");
}

TEST_F(CounterTest, InitializeDuringACountCompletesItAndShowsTheNewValue) {
    Counter& counter = Make("{0}");
    counter.Set(100);
    Seconds(0.2f);
    counter.Initialize(5);
    EXPECT_EQ(label->GetText(), "5");
    EXPECT_FLOAT_EQ(LabelScale(), 1.0f) << "the completed pop ends at scale 1";
    // Runs to 0.8 s after Set, past the 0.65 s that a count and its pop take, so a leftover count
    // would have overwritten the 5 by now.
    Seconds(0.6f);
    EXPECT_EQ(label->GetText(), "5");
}

}  // namespace
