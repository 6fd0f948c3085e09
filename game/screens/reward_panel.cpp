/*
 * Runs the reward offer from request to the end of the level summary. Show resets the saved
 * progress and opens the first eligible subpanel, while OnShow pops in the buttons. The ad claim
 * waits for OnAdFinished, the plain claim goes straight on, and both meet in ClaimCurrent, which
 * lets the subpanel pay out before the panel hides. A decline hides it without a payout. Each
 * route ends in OnHide, which raises LevelSummaryFinished, and answered keeps a showing from being
 * settled twice.
 */
#include "game/screens/reward_panel.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/feedback_event_manager.h"
#include "game/core/events/level_events.h"
#include "game/core/events/ad_events.h"
#include "game/screens/level_summary_widgets.h"
#include "game/core/events/reward_panel_requested.h"
#include "game/screens/reward_progress.h"
#include "game/screens/reward_subpanel.h"

namespace {

void PlayClaimFeedback() {
    if (FeedbackEventManager* feedback = FeedbackEventManager::instance.Get()) {
        feedback->PlayFeedback(FeedbackEventData::FeedbackEventType::RewardClaim);
    }
}

}  // namespace

void RewardPanel::Awake() {
    using summary_widgets::BindClick;
    BindClick(claimRewardButton, *this, "claimRewardButton", [this] { OnClaimRewardButtonClicked(); });
    BindClick(claimRewardBasicButton, *this, "claimRewardBasicButton",
              [this] { OnClaimRewardBasicButtonClicked(); });
    BindClick(declineRewardButton, *this, "declineRewardButton", [this] { OnDeclineRewardButtonClicked(); });
    Keep(RewardPanelRequested::Subscribe<&RewardPanel::OnRewardPanelRequested>(this));
    Keep(AdFinished::Subscribe<&RewardPanel::OnAdFinished>(this));
    // Counts living panels for Available(); OnDestroy takes this one off again, so the two must
    // stay paired.
    ++liveCount;
}

void RewardPanel::OnDestroy() {
    --liveCount;
}

void RewardPanel::OnRewardPanelRequested() {
    Show(false);
}

void RewardPanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    answered = false;
    claimAd.Forget();
    offer.Open();
    // The progress is spent by opening the panel, not by claiming, so a declined reward does not
    // come back with the next level.
    SaveRewardProgress(0);
    // Cleared so that a showing without an eligible subpanel does not pay out the previous
    // showing's reward.
    currentSubpanel.Reset();
    // All subpanels are hidden in a pass of their own, because the search below stops at the first
    // match and would leave a later one from an earlier showing visible.
    for (const engine::Ref<RewardSubpanel>& subpanel : subpanels) {
        if (RewardSubpanel* candidate = subpanel.Get()) {
            candidate->Hide(false);
        }
    }
    for (const engine::Ref<RewardSubpanel>& subpanel : subpanels) {
        RewardSubpanel* candidate = subpanel.Get();
        if (candidate != nullptr && candidate->IsEligible()) {
            currentSubpanel = candidate;
            break;
        }
    }
    if (RewardSubpanel* chosen = currentSubpanel.Get()) {
        // Shown before it is initialized: the currency counter counts up only while it is shown
        // and otherwise jumps to the amount.
        chosen->Show(true);
        chosen->Initialize();
    } else {
        // The panel stays open in this case; a claim then just closes it.
        engine::Log::Error("RewardPanel on '" + GetGameObject().Path() +
                           "' has no eligible subpanel: list a CurrencyRewardSubpanel, which always is.");
    }
    UpdateSubtitle(true);
}

void RewardPanel::OnShow() {
    Panel::OnShow();
    // Sets the scales and the alpha to 0, the values from which AnimateButtons starts.
    HideButtons();
    AnimateButtons();
    AdLureShown::Raise(std::string(AdSourceId));
}

// A second Hide of the same showing (its animation completed by the next) finishes nothing more.
void RewardPanel::OnHide() {
    Panel::OnHide();
    // Read before Close, which ends the open state this test relies on.
    const bool finishing = wasShown && offer.IsOpen();
    offer.Close();
    if (finishing) {
        LevelSummaryFinished::Raise();
    }
}

void RewardPanel::HideButtons() {
    // A running pop-in must stop first, or it would go on to show buttons and enable their input.
    // After a claim 1 second in, for example, the decline would still fade in later.
    buttonsSequence.Kill(false);
    summary_widgets::SetInput(claimRewardButtonGroup, false);
    summary_widgets::SetScale(claimRewardButtonGroup, 0.0f);
    summary_widgets::SetInput(claimRewardButtonBasicGroup, false);
    summary_widgets::SetScale(claimRewardButtonBasicGroup, 0.0f);
    summary_widgets::SetInput(declineRewardButtonGroup, false);
    summary_widgets::SetAlpha(declineRewardButtonGroup, 0.0f);
}

// Brings back all three groups at once in their final state, without the pop-in or the decline's
// delay, after an ad that was not watched.
void RewardPanel::ShowButtons() {
    buttonsSequence.Kill(false);
    summary_widgets::SetInput(claimRewardButtonGroup, true);
    summary_widgets::SetScale(claimRewardButtonGroup, 1.0f);
    summary_widgets::SetInput(claimRewardButtonBasicGroup, true);
    summary_widgets::SetScale(claimRewardButtonBasicGroup, 1.0f);
    summary_widgets::SetInput(declineRewardButtonGroup, true);
    summary_widgets::SetAlpha(declineRewardButtonGroup, 1.0f);
}

// Builds one sequence in which each group takes input only once its animation has ended. With the
// defaults the ad claim is ready at 0.35 s and the plain claim at 0.70 s; the decline starts to
// fade in at 2.70 s and is ready at 3.05 s.
void RewardPanel::AnimateButtons() {
    engine::SequenceHandle sequence = engine::Tweens::Sequence();
    const auto popIn = [&](engine::Ref<engine::ui::CanvasGroup> group) {
        if (engine::ui::CanvasGroup* target = group.Get()) {
            sequence.Append(engine::DOScale(target->GetTransform(), 1.0f, buttonsAnimationDuration)
                                .SetEase(engine::Ease::OutBack));
        } else {
            // A missing group still takes up its time, so the groups after it keep their timing.
            sequence.AppendInterval(buttonsAnimationDuration);
        }
        // The group is captured by value, since the callback runs long after popIn's parameter is
        // gone.
        sequence.AppendCallback([group] { summary_widgets::SetInput(group, true); });
    };
    popIn(claimRewardButtonGroup);
    popIn(claimRewardButtonBasicGroup);
    sequence.AppendInterval(declineAnimationDelay);
    if (engine::ui::CanvasGroup* target = declineRewardButtonGroup.Get()) {
        sequence.Append(engine::ui::DOFade(*target, 1.0f, buttonsAnimationDuration));
    } else {
        sequence.AppendInterval(buttonsAnimationDuration);
    }
    sequence.AppendCallback([this] { summary_widgets::SetInput(declineRewardButtonGroup, true); });
    buttonsSequence = sequence.SetTarget(*this);
}

void RewardPanel::UpdateSubtitle(bool locked) {
    if (engine::ui::Text* text = subtitleLockedText.Get()) {
        text->GetGameObject().SetActive(locked);
    }
    if (engine::ui::Text* text = subtitleUnlockedText.Get()) {
        text->GetGameObject().SetActive(!locked);
    }
}

void RewardPanel::ClaimCurrent() {
    answered = true;
    if (RewardSubpanel* subpanel = currentSubpanel.Get()) {
        // The panel closes only when the subpanel reports completion, so the reward animation
        // stays visible. The callback holds a plain this, so the panel must still exist by then.
        subpanel->Claim([this] { Hide(true); });
    } else {
        // With no reward to play it closes directly, so that LevelSummaryFinished is still raised
        // and the level's flow goes on.
        Hide(true);
    }
}

void RewardPanel::OnClaimRewardButtonClicked() {
    if (answered || claimAd.Pending()) {
        return;
    }
    // Comes before the request, so that an unwatched result arriving during Request can show the
    // buttons again without being undone here.
    HideButtons();
    PlayClaimFeedback();
    claimAd.Request();
}

void RewardPanel::OnAdFinished(const AdFinished& e) {
    const std::optional<AdResult> result = claimAd.Answer(e);
    // An empty result means the event settles no request of this panel; answered drops a result
    // that comes after a plain claim or a decline.
    if (!result || answered) {
        return;
    }
    if (*result != AdResult::Watched) {
        ShowButtons();
        return;
    }
    // The subtitle changes to unlocked only when the reward is certain; an unwatched ad leaves it
    // locked.
    UpdateSubtitle(false);
    ClaimCurrent();
}

void RewardPanel::OnClaimRewardBasicButtonClicked() {
    if (answered) {
        return;
    }
    HideButtons();
    PlayClaimFeedback();
    UpdateSubtitle(false);
    ClaimCurrent();
}

void RewardPanel::OnDeclineRewardButtonClicked() {
    if (answered) {
        return;
    }
    answered = true;
    HideButtons();
    Hide(true);
}

void RewardPanel::Reflect(engine::TypeBuilder<RewardPanel>& type) {
    type.Base<Panel>()
        .Field("subpanels", &RewardPanel::subpanels)
        .Field("claimRewardButtonGroup", &RewardPanel::claimRewardButtonGroup)
        .Field("claimRewardButton", &RewardPanel::claimRewardButton)
        .Field("claimRewardButtonBasicGroup", &RewardPanel::claimRewardButtonBasicGroup)
        .Field("claimRewardBasicButton", &RewardPanel::claimRewardBasicButton)
        .Field("declineRewardButtonGroup", &RewardPanel::declineRewardButtonGroup)
        .Field("declineRewardButton", &RewardPanel::declineRewardButton)
        .Field("subtitleLockedText", &RewardPanel::subtitleLockedText)
        .Field("subtitleUnlockedText", &RewardPanel::subtitleUnlockedText)
        .Field("buttonsAnimationDuration", &RewardPanel::buttonsAnimationDuration)
        .Field("declineAnimationDelay", &RewardPanel::declineAnimationDelay);
}
