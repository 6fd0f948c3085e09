#pragma once
// The offer to continue a failed level. It announces the pause and shows; once more than one gate
// was passed in the run it offers a revive for a rewarded ad, one for revivePrice currency (when the
// balance covers it) and a styled decline, and otherwise only the plain decline. A revive ends the
// pause and raises ReviveUsed (the level respawns at the last gate's point); a decline raises
// ReviveDeclined (the transition restarts the level). A revive ad that is not watched brings the
// offer back, re-evaluated. Each showing is answered once: one revive or one decline, whatever the
// ad reports after its first result and however often a button is tapped.
//
// While a revive is offered, a countdown ring empties over offerDuration real seconds (standing
// still while the revive ad runs) and the offer is declined when it runs out; the declines
// (delayedDeclines) appear only declineDelay real seconds after the offer shows. Without an offer
// neither applies: the plain decline is there at once.

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/screens/rewarded_offer.h"
#include "game/ui/kit/panel.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

class AdFinished;
class LevelFinished;

class RevivePanel : public Panel {
    ENGINE_COMPONENT(RevivePanel)
public:
    static constexpr std::string_view AdSourceId = "Revive";

    // Never hidden by the panel.
    engine::Ref<engine::ui::Button> declineReviveButtonBasic;
    engine::Ref<engine::ui::Button> reviveButton;
    engine::Ref<engine::ui::Button> reviveButtonCurrency;
    engine::Ref<engine::ui::Button> declineReviveButton;
    // Holds the offer buttons; faded out while the ad runs.
    engine::Ref<engine::ui::CanvasGroup> buttonGroup;
    int revivePrice = 0;
    // A radial fill showing the time left of the offer; may be empty.
    engine::Ref<engine::ui::Image> countdownRing;
    // Real seconds an offer waits for an answer; 0: for ever.
    float offerDuration = 0.0f;
    // Real seconds after an offer shows before these groups (the declines) take input and fade in.
    std::vector<engine::Ref<engine::ui::CanvasGroup>> delayedDeclines;
    float declineDelay = 0.0f;

    // Binds the four buttons and subscribes.
    void Awake() override;
    void Update() override;

    void Show(bool shouldAnimate = true) override;

    virtual void OnReviveButtonClicked();
    virtual void OnDeclineReviveButtonClicked();
    void OnDeclineReviveButtonBasicClicked();
    void OnReviveButtonCurrencyClicked();

    // Real seconds left of the offer; 0 without an offer or a time limit.
    [[nodiscard]] float OfferTimeLeft() const { return timeLeft; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnLevelFinished(const LevelFinished& e);
    void OnAdFinished(const AdFinished& e);

    void ShowButtons();
    void HideButtons();
    // Ends the pause, pays revivePrice when bought with currency, and revives.
    void Revive(bool forCurrency);
    void StartCountdown();
    void SetDeclinesShown(bool shown);
    void ShowTimeLeft();

    // Answered once this showing has revived or declined.
    RewardedOffer offer{AdSourceId};
    bool counting = false;
    float sinceShown = 0.0f;
    float timeLeft = 0.0f;
    bool declinesShown = true;
    bool declinesFading = false;
    static constexpr float DeclineFadeSeconds = 0.25f;
};
