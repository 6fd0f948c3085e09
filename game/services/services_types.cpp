/*
 * Describes the data fields of the ad, purchase and SDK components and puts these classes into the
 * engine's type registry. Each Reflect gets a builder for its own class and binds a field name to
 * a pointer to member, so code that knows only the registry can reach the value by that name.
 * RegisterServicesTypes then enters the classes one by one and calls two other registration
 * functions for the key store and ad mediation types.
 */
#include "game/services/services_types.h"

// GCC 12 reports a false out-of-bounds copy in the field codecs' type names when it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/ui/toggle.h"
#include "game/services/ad_buttons.h"
#include "game/services/ads_messages.h"
#include "game/services/app_lovin_ads.h"
#include "game/services/fake_ads.h"
#include "game/services/interstitial_ad_placement.h"
#include "game/services/key_manager.h"
#include "game/services/sdk_starters.h"
#include "sdk/ad_mediation/ad_mediation_types.h"

// Declares no fields. The cast marks the parameter as used, which keeps the compiler from warning
// about it; the same pattern returns in the other empty bodies below.
void AppLovinAds::Reflect(engine::TypeBuilder<AppLovinAds>& type) {
    (void)type;
}

void InterstitialAdPlacement::Reflect(engine::TypeBuilder<InterstitialAdPlacement>& type) {
    // The strings are keys into written data, so changing one without changing the data cuts the
    // link to the stored value.
    type.Field("minLevelIndex", &InterstitialAdPlacement::minLevelIndex)
        .Field("initialInterval", &InterstitialAdPlacement::initialInterval)
        .Field("repeatedInterval", &InterstitialAdPlacement::repeatedInterval)
        .Field("afterRewardedInterval", &InterstitialAdPlacement::afterRewardedInterval);
}

void AdsMessages::Reflect(engine::TypeBuilder<AdsMessages>& type) {
    // Base names the parent class; the fields that follow are the ones AdsMessages adds itself.
    type.Base<Panel>()
        .Field("notReadyMessage", &AdsMessages::notReadyMessage)
        .Field("noConnectionMessage", &AdsMessages::noConnectionMessage);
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

void AppsFlyerManager::Reflect(engine::TypeBuilder<AppsFlyerManager>& type) {
    (void)type;
}

void FacebookManager::Reflect(engine::TypeBuilder<FacebookManager>& type) {
    (void)type;
}

void SDKRelatedObject::Reflect(engine::TypeBuilder<SDKRelatedObject>& type) {
    // This key is spelled with a capital S, unlike the other field names here.
    type.Field("SdkFlags", &SDKRelatedObject::SdkFlags);
}

// A component class needs its entry here to be found by type later. CopyObject, for one, leaves
// out a component whose class has no entry and logs a warning.
void RegisterServicesTypes() {
    KeyManagement::RegisterKeyStoreTypes();
    engine::RegisterType<AppLovinAds>();
    engine::RegisterType<InterstitialAdPlacement>();
    engine::RegisterType<AdsMessages>();
    engine::RegisterType<FakeAdsToggle>();
    engine::RegisterType<FakeAdPanel>();
    engine::RegisterType<FakeAdButton>();
    engine::RegisterType<NoAdsButton>();
    engine::RegisterType<IAPRestoreButton>();
    engine::RegisterType<IAPManager>();
    engine::RegisterType<AppLovinDebugButton>();
    engine::RegisterType<AppsFlyerManager>();
    engine::RegisterType<FacebookManager>();
    engine::RegisterType<SDKRelatedObject>();
    sdk::RegisterAdMediationTypes();
}
