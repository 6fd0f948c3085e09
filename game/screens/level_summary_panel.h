#pragma once
// The summary of a completed level. It announces the pause, shows what the level's score T (the
// TotalScore of the last ScoreAdded, 0 without one) is worth in currency, pays it out with reward
// progress 0.5 s after it has shown, advances the saved level index, and lets the buttons pop in one
// after the other: continue, the multiply ad (which pays the same amount again) and, 2 s later, a
// decline button. Leaving raises LevelSummaryFinished, which starts the transition; with the reward
// progress full the summary vanishes at once and opens the reward panel instead, whose close then
// continues the road, so that the transition runs once. Each showing pays the ad once and leaves
// once, whatever the ad reports after its first result and however often a button is tapped. A
// level that pays nothing offers no doubling: only the continue button shows.

#include <string_view>

#include "engine/core/object.h"
#include "engine/tween/tween_handle.h"
#include "game/services/rewarded_ad_request.h"
#include "game/ui/kit/open_offer.h"
#include "game/ui/kit/panel.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

class AdFinished;
class Counter;
class CurveVariable;
class FloatVariable;
class LevelFinished;
class UIAnimation;

class LevelSummaryPanel : public Panel {
    ENGINE_COMPONENT(LevelSummaryPanel)
public:
    static constexpr std::string_view AdSourceId = "MultiplyCurrency";

    engine::Ref<engine::ui::CanvasGroup> nextLevelButtonBasicGroup;
    engine::Ref<engine::ui::Button> nextLevelButtonBasic;
    engine::Ref<engine::ui::CanvasGroup> multiplyCurrencyButtonGroup;
    engine::Ref<engine::ui::Button> multiplyCurrencyButton;
    engine::Ref<engine::ui::CanvasGroup> declineCurrencyButtonGroup;
    engine::Ref<engine::ui::Button> declineCurrencyButton;
    // Currency per point of score.
    FloatVariable* scoreToCurrencyMultiplier = nullptr;
    // Reward progress per point of score, over the saved level index.
    CurveVariable* scoreToRewardProgressMultiplierCurve = nullptr;
    // Shows the amount of one pay-out; subclasses may read it.
    engine::Ref<Counter> currencyCounter;
    // Played at each pay-out.
    engine::Ref<UIAnimation> currencyAnimation;
    float conversionAnimationDelay = 0.5f;
    float conversionAnimationDuration = 1.0f;
    float buttonsAnimationDuration = 0.35f;
    float declineAnimationDelay = 2.0f;

    // Binds the three buttons and subscribes.
    void Awake() override;

    // Announces the pause and shows, for a completed level only.
    virtual void OnLevelFinished(const LevelFinished& e);
    // Hides the buttons and asks for the multiply ad.
    virtual void OnMultiplyCurrencyButtonClicked();
    // Hides the buttons and leaves.
    virtual void OnDeclineCurrencyClicked();
    void OnNextLevelButtonBasicClicked();

    void Show(bool shouldAnimate = true) override;

    // truncate(T x scoreToCurrencyMultiplier): what one pay-out adds to the currency.
    [[nodiscard]] int ConversionAmount() const;
    // Whether the summary offers the doubling ad: not when the level pays nothing, which the
    // ad would only double to nothing; then the continue button is the only one.
    [[nodiscard]] bool OffersMultiply() const;
    // The conversion or multiply timeline.
    [[nodiscard]] const engine::SequenceHandle& TimelineSequence() const { return timelineSequence; }

protected:
    // Starts the conversion timeline, then advances the level index and shows the ad lure.
    void OnShow() override;
    void OnHide() override;

private:
    void OnAdFinished(const AdFinished& e);

    void StartConversionTimeline();
    void ConvertCurrency();
    void ConvertRewardProgress();
    void HideButtons();
    void ShowButtons();
    void Transition();
    void PlayCurrencyAnimation();

    engine::SequenceHandle timelineSequence;
    RewardedAdRequest multiplyAd{AdSourceId};
    OpenOffer offer;
    // Set once this showing has started to leave; the next Show clears it.
    bool leaving = false;
};
