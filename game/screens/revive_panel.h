#pragma once
// The offer to continue a failed level. It announces the pause and shows; once more than one gate
// was passed in the run it offers a revive for a rewarded ad, one for revivePrice currency (when the
// balance covers it) and a styled decline, and otherwise only the plain decline. A revive ends the
// pause and raises ReviveUsed (the level respawns at the last gate's point); a decline raises
// ReviveDeclined (the transition restarts the level). A revive ad that is not watched brings the
// offer back, re-evaluated. Each showing is answered once: one revive or one decline, whatever the
// ad reports after its first result and however often a button is tapped.

#include <string_view>

#include "engine/core/object.h"
#include "game/services/rewarded_ad_request.h"
#include "game/ui/kit/open_offer.h"
#include "game/ui/kit/panel.h"

namespace engine::ui {
class Button;
class CanvasGroup;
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

    // Binds the four buttons and subscribes.
    void Awake() override;

    void Show(bool shouldAnimate = true) override;

    virtual void OnReviveButtonClicked();
    virtual void OnDeclineReviveButtonClicked();
    void OnDeclineReviveButtonBasicClicked();
    void OnReviveButtonCurrencyClicked();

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

    RewardedAdRequest reviveAd{AdSourceId};
    OpenOffer offer;
    // Set once this showing has revived or declined; the next Show clears it.
    bool answered = false;
};
