#pragma once
// The offer to continue a failed level. It announces the pause and shows; once more than one gate
// was passed in the run it offers a revive for a rewarded ad, one for revivePrice currency (when the
// balance covers it) and a styled decline, and otherwise only the plain decline. A revive ends the
// pause and raises ReviveUsed (the level respawns at the last gate's point); a decline raises
// ReviveDeclined (the transition restarts the level). A revive ad that is not watched brings the
// offer back, re-evaluated.

#include <string_view>

#include "engine/core/object.h"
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
    void OnDestroy() override;

    void Show(bool shouldAnimate = true) override;

    virtual void OnReviveButtonClicked();
    virtual void OnDeclineReviveButtonClicked();
    void OnDeclineReviveButtonBasicClicked();
    void OnReviveButtonCurrencyClicked();

protected:
    void OnShow() override;

private:
    void OnLevelFinished(const LevelFinished& e);
    void OnAdFinished(const AdFinished& e);

    void ShowButtons();
    void HideButtons();
};
