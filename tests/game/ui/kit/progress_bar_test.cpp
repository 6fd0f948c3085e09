/*
 * Checks how a ProgressBar moves its Slider and keeps a percentage label and an optional Counter
 * in step. Make builds the bar and its parts, Initialize places a value without a slide, and Set
 * either slides there over time or takes effect at once. RecordingBar counts the finish calls, so
 * the tests can tell a slide that ended once from one that never ended or ended twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "game/ui/kit/counter.h"
#include "game/ui/kit/progress_bar.h"
#include "tests/game/ui/kit/ui_framework_fixture.h"

namespace {

class RecordingBar : public ProgressBar {
public:
    int finished = 0;
    // The base method isn't called, so counting is all that happens at the end of a slide.
    void OnAnimationFinished() override { ++finished; }
};

class ProgressBarTest : public ui_framework_testing::UiFrameworkTest {
protected:
    // A bar with a slider of the given maximum, a percentage label and optionally a counter.
    RecordingBar& Make(float maximum, bool withCounter = false) {
        engine::ui::Canvas& canvas = MakeCanvas();
        engine::GameObject& object = Child(canvas, "Bar");
        slider = object.AddComponent<engine::ui::Slider>();
        slider->SetMaxValue(maximum);
        percent = &Label(object, "");
        if (withCounter) {
            engine::GameObject& counterObject = Child(object, "Counter");
            counterLabel = &Label(counterObject, "{0}");
            counter = counterObject.AddComponent<Counter>();
        }
        // Added last, when the slider and the counter already exist. Only the label is assigned to
        // the bar; the other two are never handed to it.
        auto* bar = object.AddComponent<RecordingBar>();
        bar->labelCompleted = percent;
        return *bar;
    }

    engine::ui::Slider* slider = nullptr;
    engine::ui::Text* percent = nullptr;
    // Both counter pointers stay null unless Make was asked for a counter.
    engine::ui::Text* counterLabel = nullptr;
    Counter* counter = nullptr;
};

TEST_F(ProgressBarTest, LabelShowsTheFillAsAPercentageTruncatedTowardZero) {
    struct Case {
        float maximum;
        float value;
        const char* text;
    };
    // -0.555 gives -55, where rounding down would give -56, and a maximum of 0 must still give
    // "0%". 0.29f lies just under 0.29: times 100 it rounds to 29 in float, but in double it would
    // stay below and truncate to 28.
    const std::vector<Case> cases = {
        {1.0f, 0.999f, "99%"},  {1.0f, 1.0f, "100%"},   {1.0f, 0.0f, "0%"},      {1.0f, 0.29f, "29%"},
        {100.0f, 99.9f, "99%"}, {100.0f, 45.5f, "45%"}, {1.0f, -0.555f, "-55%"}, {0.0f, 0.0f, "0%"},
    };
    RecordingBar& bar = Make(1.0f);
    for (const Case& c : cases) {
        slider->SetMaxValue(c.maximum);
        bar.Initialize(c.value);
        EXPECT_EQ(percent->GetText(), c.text) << c.value << " of " << c.maximum;
    }
}

TEST_F(ProgressBarTest, SetSlidesTheSliderAndFinishesOnceAtTheEnd) {
    RecordingBar& bar = Make(1.0f);
    bar.Initialize(0.0f);
    bar.Set(0.5f);
    // The current value is the target from the moment of the call, while the slider is still on
    // its way.
    EXPECT_EQ(bar.CurrentValue(), 0.5f);
    Seconds(0.25f);
    EXPECT_GT(slider->Value(), 0.0f);
    EXPECT_LT(slider->Value(), 0.5f);
    EXPECT_EQ(bar.finished, 0);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(percent->GetText(), "50%");
    EXPECT_EQ(bar.finished, 1);
}

TEST_F(ProgressBarTest, SetThatTakesEffectAtOnceStillFinishesAtOnce) {
    RecordingBar& bar = Make(1.0f);
    bar.Initialize(0.3f);
    // The bar already holds 0.3, so there is no distance to slide and the finish comes without a
    // frame.
    bar.Set(0.3f);
    EXPECT_EQ(bar.finished, 1);

    // On an inactive object the value, the label and the finish must all be there when Set
    // returns.
    bar.GetGameObject().SetActive(false);
    bar.Set(0.8f);
    EXPECT_EQ(bar.finished, 2);
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);
    EXPECT_EQ(percent->GetText(), "80%");
}

TEST_F(ProgressBarTest, InitializeDuringASlideCompletesItWithItsFinish) {
    RecordingBar& bar = Make(1.0f);
    bar.Set(1.0f);
    Seconds(0.1f);
    bar.Initialize(0.2f);
    EXPECT_EQ(bar.finished, 1) << "the interrupted slide still ends with OnAnimationFinished";
    // The interrupted slide was heading for 1.0, so Initialize's value has to be written after
    // that slide is completed.
    EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
    // Outlasts the old slide, to show that nothing of it is left to move the slider or finish
    // again.
    Seconds(0.6f);
    EXPECT_EQ(bar.finished, 1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
}

TEST_F(ProgressBarTest, AttachedCounterMirrorsTheValueTruncated) {
    RecordingBar& bar = Make(100.0f, true);
    bar.Initialize(12.9f);
    EXPECT_EQ(counterLabel->GetText(), "12");
    bar.Set(42.7f);
    EXPECT_EQ(counter->CurrentValue(), 42);
    Seconds(0.7f);
    EXPECT_EQ(counterLabel->GetText(), "42");
    EXPECT_EQ(percent->GetText(), "42%");
}

TEST_F(ProgressBarTest, BarWithoutLabelOrCounterStillSlides) {
    RecordingBar& bar = Make(1.0f);
    // Drops only the bar's reference. The label object lives on, so its unchanged text shows that
    // the bar no longer writes to it.
    bar.labelCompleted.Reset();
    percent->SetText("untouched");
    bar.Set(0.75f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_EQ(percent->GetText(), "untouched");
    EXPECT_EQ(bar.finished, 1);
}

}  // namespace
