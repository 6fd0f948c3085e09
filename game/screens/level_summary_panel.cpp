/*
 * Runs the end of a completed level: pays the score out as currency and reward progress, offers an
 * ad for a second currency pay-out, and then leaves for the transition or the reward panel. One
 * tween sequence drives the pay-out and opens the buttons one by one, each becoming clickable only
 * after the pay-out. Continue, decline and a watched ad all end in Transition, and the leaving
 * flag lets just one of them get there per showing. Amounts are recomputed from the last score
 * event whenever needed, so the counter, the offer and the payment agree while that score and the
 * multiplier stay the same.
 */
#include "game/screens/level_summary_panel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/reflection.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/events/vibration_requested.h"
#include "game/core/events/level_events.h"
#include "game/core/variables.h"
#include "game/core/events/ad_events.h"
#include "game/ui/kit/counter.h"
#include "game/ui/kit/effects/ui_animation.h"
#include "game/screens/level_summary_widgets.h"
#include "game/screens/reward_panel.h"
#include "game/core/events/reward_panel_requested.h"
#include "game/screens/reward_progress.h"
#include "game/screens/saved_game.h"

namespace {

// Toward zero, saturating at the ends of int; NaN counts as 0.
int Truncate(float value) {
    // NaN has to be caught first: clamp would let it through, and converting it to int is
    // undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // Works in double because float cannot hold 2147483647 exactly; it would round up to
    // 2147483648, which no longer fits an int. So 2.9 gives 2, -2.9 gives -2 and 3e9 gives
    // 2147483647.
    const double truncated = std::trunc(static_cast<double>(value));
    return static_cast<int>(std::clamp(truncated, -2147483648.0, 2147483647.0));
}

int LevelScore() {
    const std::shared_ptr<const ScoreAdded> last = ScoreAdded::Last();
    return last != nullptr ? last->TotalScore : 0;
}

}  // namespace

void LevelSummaryPanel::Awake() {
    using summary_widgets::BindClick;
    BindClick(nextLevelButtonBasic, *this, "nextLevelButtonBasic",
              [this] { OnNextLevelButtonBasicClicked(); });
    BindClick(multiplyCurrencyButton, *this, "multiplyCurrencyButton",
              [this] { OnMultiplyCurrencyButtonClicked(); });
    BindClick(declineCurrencyButton, *this, "declineCurrencyButton", [this] { OnDeclineCurrencyClicked(); });
    // Either asset may be missing, as the conversions treat a null one as a rate of 0. Without the
    // currency multiplier the ad offer disappears too.
    if (scoreToCurrencyMultiplier == nullptr || scoreToRewardProgressMultiplierCurve == nullptr) {
        engine::Log::Warning("LevelSummaryPanel on '" + GetGameObject().Path() +
                             "' misses scoreToCurrencyMultiplier or scoreToRewardProgressMultiplierCurve: "
                             "a level then pays no currency or no reward progress.");
    }
    Keep(LevelFinished::Subscribe<&LevelSummaryPanel::OnLevelFinished>(this));
    Keep(AdFinished::Subscribe<&LevelSummaryPanel::OnAdFinished>(this));
}

// A failed level leaves the summary closed and raises no pause from here.
void LevelSummaryPanel::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult != LevelResult::Completed) {
        return;
    }
    PauseToggled::Raise(true);
    Show(true);
}

void LevelSummaryPanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    // State left from an earlier showing is reset here: the leaving flag, the ad request and the
    // buttons, which start hidden for the timeline to bring in.
    leaving = false;
    multiplyAd.Forget();
    offer.Open();
    HideButtons();
    if (Counter* counter = currencyCounter.Get()) {
        counter->Initialize(ConversionAmount());
    }
    LevelSummaryStarted::Raise();
    VibrationRequested::Raise(VibrationType::Success);
}

// The timeline is built before the index advances, but all its steps run later, so the pay-out
// already reads the advanced index: the 1-based number of the completed level.
void LevelSummaryPanel::OnShow() {
    Panel::OnShow();
    StartConversionTimeline();
    // The index is saved as soon as the summary shows, so the completed level counts even if the
    // player never presses a button.
    GameState::Default().Get<LevelIndexSavable>()->SetValue(SavedLevelIndex() + 1);
    if (OffersMultiply()) {
        AdLureShown::Raise(std::string(AdSourceId));
    }
}

bool LevelSummaryPanel::OffersMultiply() const {
    return ConversionAmount() > 0;
}

void LevelSummaryPanel::OnHide() {
    Panel::OnHide();
    offer.Close();
}

// The fraction is dropped: a score of 15 at 0.5 per point is 7.5 and pays 7. A result of 0 or less
// withdraws the ad offer.
int LevelSummaryPanel::ConversionAmount() const {
    const float multiplier = scoreToCurrencyMultiplier != nullptr ? scoreToCurrencyMultiplier->Value : 0.0f;
    return Truncate(static_cast<float>(LevelScore()) * multiplier);
}

// With the default durations, the pay-out comes at 0.5 s, continue is clickable at 1.85 s, the
// multiply button at 2.2 s, and the decline button fades in from 4.2 s to 4.55 s.
void LevelSummaryPanel::StartConversionTimeline() {
    // A sequence from an earlier showing is stopped first; left running, it could pay again beside
    // the new one.
    timelineSequence.Kill(false);
    engine::SequenceHandle sequence = engine::Tweens::Sequence();
    sequence.AppendInterval(conversionAnimationDelay).AppendCallback([this] {
        ConvertCurrency();
        ConvertRewardProgress();
    });
    sequence.AppendInterval(conversionAnimationDuration);
    if (engine::ui::CanvasGroup* group = nextLevelButtonBasicGroup.Get()) {
        sequence.Append(engine::DOScale(group->GetTransform(), 1.0f, buttonsAnimationDuration)
                            .SetEase(engine::Ease::OutBack));
    } else {
        // A missing group is replaced by a wait of equal length, so the later steps keep their
        // times.
        sequence.AppendInterval(buttonsAnimationDuration);
    }
    // Input opens only after the pop-in has ended and the pay-out is done, so continuing cannot
    // skip the payment.
    sequence.AppendCallback([this] { summary_widgets::SetInput(nextLevelButtonBasicGroup, true); });
    if (!OffersMultiply()) {
        // Nothing to double: the continue button stands alone, and there is no offer to decline.
        timelineSequence = sequence.SetTarget(*this);
        return;
    }
    if (engine::ui::CanvasGroup* group = multiplyCurrencyButtonGroup.Get()) {
        sequence.Append(engine::DOScale(group->GetTransform(), 1.0f, buttonsAnimationDuration)
                            .SetEase(engine::Ease::OutBack));
    } else {
        sequence.AppendInterval(buttonsAnimationDuration);
    }
    sequence.AppendCallback([this] { summary_widgets::SetInput(multiplyCurrencyButtonGroup, true); });
    sequence.AppendInterval(declineAnimationDelay);
    if (engine::ui::CanvasGroup* group = declineCurrencyButtonGroup.Get()) {
        sequence.Append(engine::ui::DOFade(*group, 1.0f, buttonsAnimationDuration));
    } else {
        sequence.AppendInterval(buttonsAnimationDuration);
    }
    sequence.AppendCallback([this] { summary_widgets::SetInput(declineCurrencyButtonGroup, true); });
    timelineSequence = sequence.SetTarget(*this);
}

void LevelSummaryPanel::ConvertCurrency() {
    ChangeCurrency(ConversionAmount());
    PlayCurrencyAnimation();
}

// The rate is read from the curve at the already advanced index, so finishing index 0 uses the
// curve at 1. The sum is bounded by 0 and FullRewardProgress, the value Transition tests for.
void LevelSummaryPanel::ConvertRewardProgress() {
    const float perPoint =
        scoreToRewardProgressMultiplierCurve != nullptr
            ? scoreToRewardProgressMultiplierCurve->Value.Evaluate(static_cast<float>(SavedLevelIndex()))
            : 0.0f;
    const int gained = Truncate(static_cast<float>(LevelScore()) * perPoint);
    SaveRewardProgress(BoundedSum(SavedRewardProgress(), gained, 0, FullRewardProgress));
}

void LevelSummaryPanel::PlayCurrencyAnimation() {
    if (UIAnimation* animation = currencyAnimation.Get()) {
        animation->Play();
    }
}

// Leaves a running timeline alone: a decline button that has not faded in yet still does at its time.
void LevelSummaryPanel::HideButtons() {
    summary_widgets::SetInput(nextLevelButtonBasicGroup, false);
    summary_widgets::SetScale(nextLevelButtonBasicGroup, 0.0f);
    summary_widgets::SetInput(multiplyCurrencyButtonGroup, false);
    summary_widgets::SetScale(multiplyCurrencyButtonGroup, 0.0f);
    summary_widgets::SetInput(declineCurrencyButtonGroup, false);
    summary_widgets::SetAlpha(declineCurrencyButtonGroup, 0.0f);
}

// Restores the buttons at once, without the pop-in, after an ad that was not watched; the multiply
// and decline buttons return only while there is something to double.
void LevelSummaryPanel::ShowButtons() {
    summary_widgets::SetInput(nextLevelButtonBasicGroup, true);
    summary_widgets::SetScale(nextLevelButtonBasicGroup, 1.0f);
    if (!OffersMultiply()) {
        return;
    }
    summary_widgets::SetInput(multiplyCurrencyButtonGroup, true);
    summary_widgets::SetScale(multiplyCurrencyButtonGroup, 1.0f);
    summary_widgets::SetInput(declineCurrencyButtonGroup, true);
    summary_widgets::SetAlpha(declineCurrencyButtonGroup, 1.0f);
}

void LevelSummaryPanel::OnNextLevelButtonBasicClicked() {
    OnDeclineCurrencyClicked();
}

// Leaving while the ad still runs forgoes its result.
void LevelSummaryPanel::OnDeclineCurrencyClicked() {
    // Leaving does not stop the timeline, which may still bring in and enable later buttons; this
    // flag makes taps on them do nothing.
    if (leaving) {
        return;
    }
    leaving = true;
    HideButtons();
    Transition();
}

void LevelSummaryPanel::OnMultiplyCurrencyButtonClicked() {
    // Refuses a second request while one is pending, as the running timeline can enable this
    // button again after HideButtons.
    if (leaving || multiplyAd.Pending() || !OffersMultiply()) {
        return;
    }
    HideButtons();
    multiplyAd.Request();
}

void LevelSummaryPanel::OnAdFinished(const AdFinished& e) {
    const std::optional<AdResult> result = multiplyAd.Answer(e);
    // An event that yields no result for this request is ignored, as is a result arriving after
    // the player has left.
    if (!result || leaving) {
        return;
    }
    if (*result != AdResult::Watched) {
        ShowButtons();
        return;
    }
    // Set before the second pay-out so that no button can leave during the wait that follows,
    // which would run Transition twice.
    leaving = true;
    timelineSequence.Kill(false);
    // Only the currency is paid again, not the reward progress: an amount of 60 brings 120 in
    // total. The wait gives the currency animation its time before the panel leaves.
    timelineSequence = engine::Tweens::Sequence()
                           .AppendCallback([this] { ConvertCurrency(); })
                           .AppendInterval(conversionAnimationDuration)
                           .AppendCallback([this] { Transition(); })
                           .SetTarget(*this);
}

// At full reward progress the summary vanishes at once and the reward panel takes its place; its
// close raises LevelSummaryFinished. Without a reward panel in the scene the road goes on as usual.
void LevelSummaryPanel::Transition() {
    const bool rewardDue = SavedRewardProgress() >= FullRewardProgress;
    // Hide runs before either event is raised, so the summary is already on its way out when the
    // next screen reacts.
    Hide(!rewardDue);
    if (rewardDue && RewardPanel::Available()) {
        RewardPanelRequested::Raise();
    } else {
        LevelSummaryFinished::Raise();
    }
}

void LevelSummaryPanel::Reflect(engine::TypeBuilder<LevelSummaryPanel>& type) {
    type.Base<Panel>()
        .Field("nextLevelButtonBasicGroup", &LevelSummaryPanel::nextLevelButtonBasicGroup)
        .Field("nextLevelButtonBasic", &LevelSummaryPanel::nextLevelButtonBasic)
        .Field("multiplyCurrencyButtonGroup", &LevelSummaryPanel::multiplyCurrencyButtonGroup)
        .Field("multiplyCurrencyButton", &LevelSummaryPanel::multiplyCurrencyButton)
        .Field("declineCurrencyButtonGroup", &LevelSummaryPanel::declineCurrencyButtonGroup)
        .Field("declineCurrencyButton", &LevelSummaryPanel::declineCurrencyButton)
        .Field("scoreToCurrencyMultiplier", &LevelSummaryPanel::scoreToCurrencyMultiplier)
        .Field("scoreToRewardProgressMultiplierCurve",
               &LevelSummaryPanel::scoreToRewardProgressMultiplierCurve)
        .Field("currencyCounter", &LevelSummaryPanel::currencyCounter)
        .Field("currencyAnimation", &LevelSummaryPanel::currencyAnimation)
        .Field("conversionAnimationDelay", &LevelSummaryPanel::conversionAnimationDelay)
        .Field("conversionAnimationDuration", &LevelSummaryPanel::conversionAnimationDuration)
        .Field("buttonsAnimationDuration", &LevelSummaryPanel::buttonsAnimationDuration)
        .Field("declineAnimationDelay", &LevelSummaryPanel::declineAnimationDelay);
}
