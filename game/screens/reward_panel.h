#pragma once
// The reward for full reward progress. It opens at once on RewardPanelRequested, resets the
// progress, picks the first eligible subpanel (a random skin before the fixed currency amount) and
// pops in its buttons: claim with an ad, plain claim and, 2 s later, decline. A claim plays the
// subpanel's reward and then closes the panel; the close raises LevelSummaryFinished, which the
// road of a level continues from.

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween_handle.h"
#include "game/ui/kit/panel.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine::ui

class AdFinished;
class RewardSubpanel;

class RewardPanel : public Panel {
    ENGINE_COMPONENT(RewardPanel)
public:
    static constexpr std::string_view AdSourceId = "Reward";

    // Candidate rewards in priority order; at least one must always be eligible.
    std::vector<engine::Ref<RewardSubpanel>> subpanels;
    engine::Ref<engine::ui::CanvasGroup> claimRewardButtonGroup;
    engine::Ref<engine::ui::Button> claimRewardButton;
    engine::Ref<engine::ui::CanvasGroup> claimRewardButtonBasicGroup;
    engine::Ref<engine::ui::Button> claimRewardBasicButton;
    engine::Ref<engine::ui::CanvasGroup> declineRewardButtonGroup;
    engine::Ref<engine::ui::Button> declineRewardButton;
    engine::Ref<engine::ui::Text> subtitleLockedText;
    engine::Ref<engine::ui::Text> subtitleUnlockedText;
    float buttonsAnimationDuration = 0.35f;
    float declineAnimationDelay = 2.0f;

    // Binds the three buttons and subscribes.
    void Awake() override;
    void OnDestroy() override;

    void Show(bool shouldAnimate = true) override;

    void OnClaimRewardButtonClicked();
    void OnClaimRewardBasicButtonClicked();
    void OnDeclineRewardButtonClicked();

    // The reward chosen when the panel opened.
    [[nodiscard]] RewardSubpanel* CurrentSubpanel() const { return currentSubpanel.Get(); }
    // Whether a reward panel lives in the scene to answer RewardPanelRequested.
    [[nodiscard]] static bool Available() { return liveCount > 0; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnRewardPanelRequested();
    void OnAdFinished(const AdFinished& e);

    void HideButtons();
    void ShowButtons();
    void AnimateButtons();
    void UpdateSubtitle(bool locked);
    void ClaimCurrent();

    engine::Ref<RewardSubpanel> currentSubpanel;
    engine::SequenceHandle buttonsSequence;
    static inline int liveCount = 0;
};
