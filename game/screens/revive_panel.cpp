/*
 * Takes a failed level to one answer: a revive or a decline. A failed LevelFinished raises the
 * pause and shows the panel, which clears the state of the last showing and activates the buttons
 * that apply. The ad button requests an ad whose result returns through OnAdFinished; a watched ad
 * and a currency purchase both end in Revive, and both declines end in
 * OnDeclineReviveButtonClicked. The answered flag links these paths: whichever sets it first shuts
 * out the others until the next Show.
 */
#include "game/screens/revive_panel.h"

#include <optional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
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
    // No Game instance means no offer. The bound is strict: one passed gate gives false, two give
    // true.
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
    Keep(LevelFinished::Subscribe<&RevivePanel::OnLevelFinished>(this));
    Keep(AdFinished::Subscribe<&RevivePanel::OnAdFinished>(this));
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
    // The panel is reused, so the last answer must be cleared: with answered still true, the
    // revive and decline handlers would return at once.
    answered = false;
    reviveAd.Forget();
    offer.Open();
    ShowButtons();
}

// The lure is announced also when the ad button is inactive.
void RevivePanel::OnShow() {
    Panel::OnShow();
    AdLureShown::Raise(std::string(AdSourceId));
}

void RevivePanel::OnHide() {
    Panel::OnHide();
    offer.Close();
}

void RevivePanel::ShowButtons() {
    summary_widgets::SetInput(buttonGroup, true);
    summary_widgets::SetAlpha(buttonGroup, 1.0f);
    const bool offered = ReviveOffered();
    // Gates and balance are read anew on each call, also after an unwatched ad. With 2 gates
    // passed, a price of 300 and a balance of 250, the ad button and the styled decline are active
    // and the currency button is not; a balance of exactly 300 activates it.
    SetButtonActive(reviveButtonCurrency, offered && SavedCurrency() >= revivePrice);
    SetButtonActive(reviveButton, offered);
    SetButtonActive(declineReviveButton, offered);
}

void RevivePanel::HideButtons() {
    summary_widgets::SetInput(buttonGroup, false);
    summary_widgets::SetAlpha(buttonGroup, 0.0f);
}

void RevivePanel::OnReviveButtonClicked() {
    if (answered || reviveAd.Pending()) {
        return;
    }
    // Hidden before the request, so that an answer arriving during Request can bring the buttons
    // back without this call hiding them again.
    HideButtons();
    reviveAd.Request();
}

void RevivePanel::OnAdFinished(const AdFinished& e) {
    const std::optional<AdResult> result = reviveAd.Answer(e);
    if (!result || answered) {
        return;
    }
    if (*result != AdResult::Watched) {
        ShowButtons();
        return;
    }
    Revive(false);
}

// The buttons stay as they are while the panel fades out.
void RevivePanel::OnReviveButtonCurrencyClicked() {
    if (answered || reviveAd.Pending()) {
        return;
    }
    Revive(true);
}

void RevivePanel::Revive(bool forCurrency) {
    // Set before any event is raised, so a handler that leads back into this panel finds the
    // showing already answered. ReviveUsed comes after the unpause and the payment.
    answered = true;
    PauseToggled::Raise(false);
    if (forCurrency) {
        ChangeCurrency(-static_cast<int64_t>(revivePrice));
    }
    ReviveUsed::Raise();
    Hide(true);
}

void RevivePanel::OnDeclineReviveButtonBasicClicked() {
    OnDeclineReviveButtonClicked();
}

// Declining while the ad still runs forgoes its result.
void RevivePanel::OnDeclineReviveButtonClicked() {
    if (answered) {
        return;
    }
    answered = true;
    ReviveDeclined::Raise();
    Hide(true);
}

void RevivePanel::Reflect(engine::TypeBuilder<RevivePanel>& type) {
    type.Base<Panel>()
        .Field("declineReviveButtonBasic", &RevivePanel::declineReviveButtonBasic)
        .Field("reviveButton", &RevivePanel::reviveButton)
        .Field("reviveButtonCurrency", &RevivePanel::reviveButtonCurrency)
        .Field("declineReviveButton", &RevivePanel::declineReviveButton)
        .Field("buttonGroup", &RevivePanel::buttonGroup)
        .Field("revivePrice", &RevivePanel::revivePrice);
}
