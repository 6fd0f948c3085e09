/*
 * Plays a fake ad as a round of events. A request reaches the panel, which raises AdStarted, picks
 * the look and shows itself, and it reaches the buttons, which store its source id. A click then
 * raises AdFinished with that id, and the panel hides on that event. The panel reads the saved
 * switch when a request arrives, so flipping it takes effect from the next request.
 */
#include "game/services/fake_ads.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/events/ad_events.h"

void FakeAdsToggle::Awake() {
    engine::ui::Toggle* bound = toggle.Get();
    if (bound == nullptr) {
        bound = GetComponent<engine::ui::Toggle>();
    }
    if (bound == nullptr) {
        engine::Log::Error("FakeAdsToggle on '" + GetGameObject().Path() +
                           "' has no toggle: set its toggle field or put it beside a Toggle.");
        return;
    }
    // Set without notifying, so that listeners already on the toggle do not take the loaded state
    // for a change.
    bound->SetIsOnWithoutNotify(GameSettings::Default().Get<FakeAdsSavable>()->Value());
    Keep(bound->OnValueChanged().Subscribe(
        [](bool on) { GameSettings::Default().Get<FakeAdsSavable>()->SetValue(on); }));
}

void FakeAdPanel::Awake() {
    Keep(AdRequested::Subscribe<&FakeAdPanel::OnAdRequested>(this));
    Keep(AdFinished::Subscribe<&FakeAdPanel::OnAdFinished>(this));
}

void FakeAdPanel::OnAdRequested(const AdRequested& request) {
    if (!GameSettings::Default().Get<FakeAdsSavable>()->Value()) {
        return;
    }
    AdStarted::Raise();
    // Both looks are set on each request, which also switches off the one left from the previous
    // ad: a rewarded request turns interstitialAd off and rewardedAd on. An unset look is skipped.
    if (engine::GameObject* look = interstitialAd.Get()) {
        look->SetActive(request.AdType == AdType::Interstitial);
    }
    if (engine::GameObject* look = rewardedAd.Get()) {
        look->SetActive(request.AdType == AdType::Rewarded);
    }
    Show(true);
}

// Hides on any AdFinished, whatever its type, result or source.
void FakeAdPanel::OnAdFinished() {
    Hide(true);
}

void FakeAdButton::Awake() {
    Keep(AdRequested::Subscribe<&FakeAdButton::OnAdRequested>(this));
    if (engine::ui::Button* button = GetComponent<engine::ui::Button>()) {
        Keep(button->OnClick().Subscribe([this] { OnClicked(); }));
    } else {
        engine::Log::Error("FakeAdButton on '" + GetGameObject().Path() + "' has no Button beside it.");
    }
}

void FakeAdButton::OnAdRequested(const AdRequested& request) {
    sourceId = request.SourceId;
}

void FakeAdButton::OnClicked() {
    // The type comes from this button's own field, not from the request, so it has to match the
    // look the button sits under.
    AdFinished::Raise(adType, adResult, sourceId);
}

void FakeAdsToggle::Reflect(engine::TypeBuilder<FakeAdsToggle>& type) {
    type.Field("toggle", &FakeAdsToggle::toggle);
}

void FakeAdPanel::Reflect(engine::TypeBuilder<FakeAdPanel>& type) {
    type.Base<Panel>()
        .Field("interstitialAd", &FakeAdPanel::interstitialAd)
        .Field("rewardedAd", &FakeAdPanel::rewardedAd);
}

void FakeAdButton::Reflect(engine::TypeBuilder<FakeAdButton>& type) {
    type.Field("adType", &FakeAdButton::adType).Field("adResult", &FakeAdButton::adResult);
}
