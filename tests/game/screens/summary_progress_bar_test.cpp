/*
 * Checks how the reward bar follows the saved progress: when it slides, when it jumps and when its
 * icon shakes. MakeBar assembles the bar inside an inactive object, and the test switches it on.
 * After that the tests change saved values, directly or through a won level and its summary, and
 * let the bar react.
 */
#include "engine/ui/slider.h"
#include "game/screens/level_summary_panel.h"
#include "game/screens/reward_progress_bar.h"
#include "tests/game/screens/summary_fixture.h"

namespace {

class RewardProgressBarTest : public SummaryScreensTest {
protected:
    // A bar of 0 to 100 under the parent, with a shaking icon, created on activation.
    RewardProgressBar& MakeBar(engine::GameObject& parent) {
        // The object is inactive while its parts are added, so the bar does not start before its
        // slider and shake animation are in place. The caller has to activate it.
        engine::GameObject& object = Child(parent, "RewardBar");
        object.SetActive(false);
        slider = object.AddComponent<engine::ui::Slider>();
        slider->SetMaxValue(100.0f);
        shake = Child(object, "Gift").AddComponent<CountingAnimation>();
        bar = object.AddComponent<RewardProgressBar>();
        bar->shakeAnimation = shake;
        return *bar;
    }
    [[nodiscard]] bool Shaking() const { return shake->IsPlaying(); }

    engine::ui::Slider* slider = nullptr;
    CountingAnimation* shake = nullptr;
    RewardProgressBar* bar = nullptr;
};

TEST_F(RewardProgressBarTest, StartsAtTheSavedProgressAndFollowsItAfterEverySavableChange) {
    SaveRewardProgress(40);
    MakeBar(canvas->GetGameObject());
    Activate(*bar);
    Frames(1);
    EXPECT_EQ(slider->Value(), 40.0f);
    EXPECT_FALSE(Shaking());

    SaveRewardProgress(70);
    Frames(2);
    EXPECT_GT(slider->Value(), 40.0f);
    EXPECT_LT(slider->Value(), 70.0f) << "slides";
    Seconds(0.5f);
    EXPECT_EQ(slider->Value(), 70.0f);

    SaveRewardProgress(100);
    Seconds(0.3f);
    EXPECT_FALSE(Shaking()) << "only once the slide is over";
    Seconds(0.3f);
    EXPECT_TRUE(Shaking());

    // The count is taken first because earlier steps may have stopped the animation too. What
    // matters is that the unrelated change plays it a second time without a stop in between.
    const int stopsBefore = shake->stops;
    SetCurrency(25);  // another savable: the same value again, at once, and still the end of a slide
    EXPECT_TRUE(Shaking());
    EXPECT_EQ(shake->stops, stopsBefore);
    EXPECT_EQ(shake->plays, 2);

    SaveRewardProgress(0);
    Seconds(0.6f);
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_FALSE(Shaking());
}

TEST_F(RewardProgressBarTest, AnInactiveBarTakesTheValueAtOnceAndStillShakes) {
    engine::GameObject& holder = Child(*canvas, "Holder");
    MakeBar(holder);
    Activate(*bar);
    // The bar must have started once before its parent is switched off. No frame runs after the
    // save below, so the value has to jump to 100 within that call.
    Frames(1);
    holder.SetActive(false);
    SaveRewardProgress(100);
    EXPECT_EQ(slider->Value(), 100.0f);
    EXPECT_TRUE(Shaking());
}

// With 95 saved and a level worth 20, the summary's pay-out stops at 100 and the bar shakes.
TEST_F(RewardProgressBarTest, TheSummaryClampsTheProgressAtOneHundredAndTheBarShakes) {
    FloatVariable multiplier;
    CurveVariable curve;
    curve.Value = engine::AnimationCurve::Constant(0.5f);
    auto& summary = MakePanel<LevelSummaryPanel>("Summary");
    summary.scoreToCurrencyMultiplier = &multiplier;
    summary.scoreToRewardProgressMultiplierCurve = &curve;
    MakeBar(Content(summary)->GetGameObject()).GetGameObject().SetActive(true);
    SaveRewardProgress(95);
    Activate(summary);
    Frames(2);

    // 40 points at 0.5 are worth 20, and 95 plus 20 would be 115. The first wait covers the 0.25 s
    // before the summary and the pay-out half a second later, the second one the slide.
    Score(40);
    LevelFinished::Raise(0, LevelResult::Completed, 40);
    Seconds(0.25f + 0.55f);
    EXPECT_EQ(SavedRewardProgress(), 100);
    Seconds(0.6f);
    EXPECT_EQ(slider->Value(), 100.0f);
    EXPECT_TRUE(Shaking());
}

}  // namespace
