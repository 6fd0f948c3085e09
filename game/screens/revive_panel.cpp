#include "game/screens/revive_panel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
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
    Keep(LevelFinished::Subscribe<&RevivePanel::OnLevelFinished>(this));
    Keep(AdFinished::Subscribe<&RevivePanel::OnAdFinished>(this));
    if (!(offerDuration >= 0.0f) || !(declineDelay >= 0.0f)) {
        engine::Log::Warning(
            "RevivePanel on '" + GetGameObject().Path() +
            "': offerDuration and declineDelay must be 0 or more; using 0 (no limit, no delay).");
        offerDuration = offerDuration >= 0.0f ? offerDuration : 0.0f;
        declineDelay = declineDelay >= 0.0f ? declineDelay : 0.0f;
    }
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
    offer.Open();
    ShowButtons();
    StartCountdown();
}

void RevivePanel::StartCountdown() {
    const bool offered = ReviveOffered();
    counting = offered;
    sinceShown = 0.0f;
    timeLeft = offered ? offerDuration : 0.0f;
    if (engine::ui::Image* ring = countdownRing.Get()) {
        ring->GetGameObject().SetActive(offered && offerDuration > 0.0f);
    }
    ShowTimeLeft();
    SetDeclinesShown(!offered || declineDelay <= 0.0f);
}

// Real time: the game may still run slowed when the offer comes.
void RevivePanel::Update() {
    if (!counting || offer.Answered()) {
        return;
    }
    const float delta = engine::Time::UnscaledDeltaTime();
    sinceShown += delta;
    if (!declinesShown && sinceShown >= declineDelay) {
        SetDeclinesShown(true);
    }
    if (declinesFading) {
        // Tappable at once, visible over a quarter of a second.
        const float alpha = std::min(1.0f, (sinceShown - declineDelay) / DeclineFadeSeconds);
        for (const engine::Ref<engine::ui::CanvasGroup>& group : delayedDeclines) {
            summary_widgets::SetAlpha(group, alpha);
        }
        declinesFading = alpha < 1.0f;
    }
    if (offerDuration <= 0.0f || offer.AdPending()) {
        return;
    }
    timeLeft = std::max(0.0f, timeLeft - delta);
    ShowTimeLeft();
    if (timeLeft <= 0.0f) {
        counting = false;
        OnDeclineReviveButtonClicked();
    }
}

void RevivePanel::ShowTimeLeft() {
    if (engine::ui::Image* ring = countdownRing.Get()) {
        ring->SetFillAmount(offerDuration > 0.0f ? timeLeft / offerDuration : 0.0f);
    }
}

// Shown after the delay, they fade in; shown at once, they are simply there.
void RevivePanel::SetDeclinesShown(bool shown) {
    declinesFading = shown && !declinesShown && counting;
    declinesShown = shown;
    for (const engine::Ref<engine::ui::CanvasGroup>& group : delayedDeclines) {
        summary_widgets::SetInput(group, shown);
        summary_widgets::SetAlpha(group, shown && !declinesFading ? 1.0f : 0.0f);
    }
}

// The lure is announced also when the ad button is inactive.
void RevivePanel::OnShow() {
    Panel::OnShow();
    AdLureShown::Raise(std::string(AdSourceId));
}

void RevivePanel::OnHide() {
    Panel::OnHide();
    offer.Close();
    counting = false;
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
    if (!offer.Idle()) {
        return;
    }
    HideButtons();
    offer.RequestAd();
}

void RevivePanel::OnAdFinished(const AdFinished& e) {
    const std::optional<AdResult> result = offer.AdResultOf(e);
    if (!result) {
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
    if (!offer.Idle()) {
        return;
    }
    Revive(true);
}

void RevivePanel::Revive(bool forCurrency) {
    (void)offer.Answer();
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
    if (!offer.Answer()) {
        return;
    }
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
        .Field("revivePrice", &RevivePanel::revivePrice)
        .Field("countdownRing", &RevivePanel::countdownRing)
        .Field("offerDuration", &RevivePanel::offerDuration)
        .Field("delayedDeclines", &RevivePanel::delayedDeclines)
        .Field("declineDelay", &RevivePanel::declineDelay);
}
