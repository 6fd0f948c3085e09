/*
 * Connects three buttons to what they ask for: two raise events for the purchase and the restore,
 * and the third calls the ad SDK directly. Each Awake hands its component to WireButton, which
 * routes clicks on the Button of the same object to that component's OnClicked.
 */
#include "game/services/ad_buttons.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "game/core/events/ad_events.h"
#include "sdk/ad_mediation/ad_mediation.h"

namespace {

// Works for any component type with an accessible OnClicked. The handler holds the owner by
// reference, so the subscription is given to the owner's Keep and must not outlive it.
template <class C>
void WireButton(C& owner, std::string_view className) {
    if (engine::ui::Button* button = owner.template GetComponent<engine::ui::Button>()) {
        owner.Keep(button->OnClick().Subscribe([&owner] { owner.OnClicked(); }));
    } else {
        engine::Log::Error(std::string(className) + " on '" + owner.GetGameObject().Path() +
                           "' has no Button beside it, so it cannot be clicked.");
    }
}

}  // namespace

void NoAdsButton::Awake() {
    // This subscription does not depend on the Button, so the object still disappears on
    // activation when WireButton finds none.
    Keep(NoAdsActivated::Subscribe<&NoAdsButton::OnNoAdsActivated>(this));
    WireButton(*this, StaticClassName);
}

void NoAdsButton::OnClicked() {
    NoAdsPurchaseRequested::Raise();
}

void NoAdsButton::OnNoAdsActivated() {
    // Deactivates the whole object, not just this component, so whatever else sits on it goes too.
    GetGameObject().SetActive(false);
}

void IAPRestoreButton::Awake() {
    WireButton(*this, StaticClassName);
    // Any platform value other than IPhone switches the object off, desktop and other phones
    // alike. The call also sets it active on an iPhone.
    GetGameObject().SetActive(engine::Application::Platform() == engine::RuntimePlatform::IPhone);
}

void IAPRestoreButton::OnClicked() {
    IAPRestoreRequested::Raise();
}

void AppLovinDebugButton::Awake() {
    WireButton(*this, StaticClassName);
}

void AppLovinDebugButton::OnClicked() {
    sdk::AdMediation::ShowMediationDebugger();
}

void NoAdsButton::Reflect(engine::TypeBuilder<NoAdsButton>& type) {
    (void)type;
}

void IAPRestoreButton::Reflect(engine::TypeBuilder<IAPRestoreButton>& type) {
    (void)type;
}

void IAPManager::Reflect(engine::TypeBuilder<IAPManager>& type) {
    (void)type;
}

void AppLovinDebugButton::Reflect(engine::TypeBuilder<AppLovinDebugButton>& type) {
    (void)type;
}
