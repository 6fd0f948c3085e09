/*
 * Registers the types of the game's services with the engine in one call, along with those of the
 * ad mediation SDK.
 */
#include "game/services/services_module.h"

#include "engine/scene/reflection.h"
#include "game/services/ad_buttons.h"
#include "game/services/ads_messages.h"
#include "game/services/analytics_flurry.h"
#include "game/services/analytics_manager.h"
#include "game/services/analytics_parameters.h"
#include "game/services/app_lovin_ads.h"
#include "game/services/fake_ads.h"
#include "game/services/interstitial_ad_placement.h"
#include "game/services/key_manager.h"
#include "game/services/sdk_starters.h"
#include "sdk/ad_mediation/ad_mediation_types.h"

// A new component or asset type of the services needs its own line here to become known to the
// registry.
void RegisterServicesTypes() {
    engine::RegisterType<GameAnalyticsManager>();
    engine::RegisterType<FlurryAnalytics>();
    engine::RegisterType<TemplateAnalyticsParameters>();
    // Goes through its own function because ParseKeyStore and KeyStoreToText call that too, so the
    // key store works without this whole list having run, and its type may be registered more than
    // once.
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
