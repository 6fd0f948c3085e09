#include "game/screens/revive_panel.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/core/events/level_events.h"
#include "game/flow/game.h"
#include "game/core/events/ad_events.h"
#include "game/screens/level_summary_widgets.h"
#include "game/screens/saved_game.h"

namespace {

// More than one gate passed in the run (a revive keeps the count).
bool ReviveOffered() {
    const Game* game = Game::Instance();
    return game != nullptr && game->passedGatesCount > 1;
}

void SetButtonActive(const engine::Ref<engine::ui::Button>& button, bool active) {
    if (engine::ui::Button* target = button.Get()) {
        target->GetGameObject().SetActive(active);
    }
}

}  // namespace

void RevivePanel::Awake() {
    using summary_widgets::BindClick;
    BindClick(declineReviveButtonBasic, *this, "declineReviveButtonBasic",
              [this] { OnDeclineReviveButtonBasicClicked(); });
    BindClick(reviveButton, *this, "reviveButton", [this] { OnReviveButtonClicked(); });
    BindClick(reviveButtonCurrency, *this, "reviveButtonCurrency",
              [this] { OnReviveButtonCurrencyClicked(); });
    BindClick(declineReviveButton, *this, "declineReviveButton", [this] { OnDeclineReviveButtonClicked(); });
    LevelFinished::AddListener<&RevivePanel::OnLevelFinished>(this);
    AdFinished::AddListener<&RevivePanel::OnAdFinished>(this);
}

void RevivePanel::OnDestroy() {
    LevelFinished::RemoveListener<&RevivePanel::OnLevelFinished>(this);
    AdFinished::RemoveListener<&RevivePanel::OnAdFinished>(this);
}

void RevivePanel::OnLevelFinished(const LevelFinished& e) {
    if (e.LevelResult != LevelResult::Failed) {
        return;
    }
    PauseToggled::Raise(true);
    Show(true);
}

void RevivePanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    ShowButtons();
}

// The lure is announced also when the ad button is inactive.
void RevivePanel::OnShow() {
    Panel::OnShow();
    AdLureShown::Raise(std::string(AdSourceId));
}

void RevivePanel::ShowButtons() {
    summary_widgets::SetInput(buttonGroup, true);
    summary_widgets::SetAlpha(buttonGroup, 1.0f);
    const bool offered = ReviveOffered();
    SetButtonActive(reviveButtonCurrency, offered && SavedCurrency() >= revivePrice);
    SetButtonActive(reviveButton, offered);
    SetButtonActive(declineReviveButton, offered);
}

void RevivePanel::HideButtons() {
    summary_widgets::SetInput(buttonGroup, false);
    summary_widgets::SetAlpha(buttonGroup, 0.0f);
}

void RevivePanel::OnReviveButtonClicked() {
    HideButtons();
    AdRequested::Raise(AdType::Rewarded, std::string(AdSourceId), true);
}

void RevivePanel::OnAdFinished(const AdFinished& e) {
    if (e.SourceId != AdSourceId) {
        return;
    }
    if (e.AdResult != AdResult::Watched) {
        ShowButtons();
        return;
    }
    PauseToggled::Raise(false);
    ReviveUsed::Raise();
    Hide(true);
}

// The buttons stay as they are while the panel fades out.
void RevivePanel::OnReviveButtonCurrencyClicked() {
    PauseToggled::Raise(false);
    CurrencySavable& currency = *GameState::Default().Get<CurrencySavable>();
    currency.SetValue(currency.Value() - revivePrice);
    ReviveUsed::Raise();
    Hide(true);
}

void RevivePanel::OnDeclineReviveButtonBasicClicked() {
    OnDeclineReviveButtonClicked();
}

void RevivePanel::OnDeclineReviveButtonClicked() {
    ReviveDeclined::Raise();
    Hide(true);
}
