/*
 * Loads and shows interstitial and rewarded ads through the mediation SDK and turns its callbacks
 * into AdFinished events. Awake starts the SDK if there is a key; its initialised callback then
 * hooks the ad callbacks and loads both kinds. A request runs from OnAdRequested through ShowAd to
 * the method for its type. currentSourceId, stored before ShowAd, ties a later SDK callback to the
 * request. A hidden ad, a reward or a failed load leads to the next load.
 */
#include "game/services/app_lovin_ads.h"

#include "engine/scene/reflection.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/events/ad_events.h"
#include "game/services/key_manager.h"
#include "game/core/events/screen_events.h"
#include "sdk/ad_mediation/ad_mediation.h"

using KeyManagement::KeyManager;

namespace {

// Read on each request, so a change of the setting takes effect with the next ad.
bool FakeAdsOn() {
    return GameSettings::Default().Get<FakeAdsSavable>()->Value();
}

}  // namespace

void AppLovinAds::Awake() {
    Initialize();
    Keep(AdRequested::Subscribe<&AppLovinAds::OnAdRequested>(this));
    Keep(NoAdsActivated::Subscribe<&AppLovinAds::OnNoAdsActivated>(this));
    Keep(PolicyAccepted::Subscribe<&AppLovinAds::OnPolicyAccepted>(this));
}

std::string AppLovinAds::SdkKey() {
    return KeyManager::Keys().AppLovinSDK().Key();
}

std::string AppLovinAds::InterstitialUnit() {
    return KeyManager::Keys().AppLovinInterstitial().Key();
}

std::string AppLovinAds::RewardedUnit() {
    return KeyManager::Keys().AppLovinRewarded().Key();
}

void AppLovinAds::Initialize() {
    const std::string key = SdkKey();
    if (key.empty()) {
        return;
    }
    // Subscribed before InitializeSdk, so the callback cannot be missed however soon the SDK
    // reports.
    Keep(sdk::AdMediation::Callbacks().sdkInitialized.Subscribe([this] { OnInitialized(); }));
    sdk::AdMediation::SetSdkKey(key);
    // A policy accepted in an earlier session sets the consent flags before the SDK starts.
    // Otherwise they wait for OnPolicyAccepted, which may come after the start.
    if (GameState::Default().Get<PolicyAcceptedSavable>()->Value()) {
        AllowUserRestricted();
    }
    sdk::AdMediation::InitializeSdk();
}

void AppLovinAds::AllowUserRestricted() {
    // OnPolicyAccepted arrives here without having checked the key. With no key the SDK was never
    // started, so no flags are sent.
    if (SdkKey().empty()) {
        return;
    }
    sdk::AdMediation::SetHasUserConsent(true);
    sdk::AdMediation::SetIsAgeRestrictedUser(false);
    sdk::AdMediation::SetDoNotSell(false);
}

void AppLovinAds::OnPolicyAccepted() {
    AllowUserRestricted();
}

void AppLovinAds::OnNoAdsActivated() {
    // The flag is not saved here: it begins as false in each new controller and only this event
    // sets it.
    noAds = true;
}

void AppLovinAds::OnInitialized() {
    InitializeInterstitials();
    InitializeRewarded();
}

void AppLovinAds::InitializeInterstitials() {
    // The guard covers the subscriptions but not the load below, which runs on each
    // initialisation. Without it, a second initialisation would make one hidden interstitial raise
    // AdFinished twice.
    if (!interstitialsHooked) {
        interstitialsHooked = true;
        sdk::AdMediationCallbacks& callbacks = sdk::AdMediation::Callbacks();
        Keep(callbacks.interstitialLoadFailed.Subscribe(
            [this](const std::string& unit, sdk::AdLoadError error) { OnInterstitialFailed(unit, error); }));
        Keep(callbacks.interstitialHidden.Subscribe(
            [this](const std::string& unit) { OnInterstitialHidden(unit); }));
    }
    LoadInterstitial();
}

void AppLovinAds::InitializeRewarded() {
    if (!rewardedHooked) {
        rewardedHooked = true;
        sdk::AdMediationCallbacks& callbacks = sdk::AdMediation::Callbacks();
        Keep(callbacks.rewardedAdLoadFailed.Subscribe(
            [this](const std::string& unit, sdk::AdLoadError error) { OnRewardedAdFailed(unit, error); }));
        Keep(callbacks.rewardedAdHidden.Subscribe(
            [this](const std::string& unit) { OnRewardedAdHidden(unit); }));
        Keep(callbacks.rewardedAdReceivedReward.Subscribe(
            [this](const std::string& unit, const sdk::AdReward& reward) {
                OnRewardedAdReceivedReward(unit, reward);
            }));
    }
    LoadRewarded();
}

void AppLovinAds::LoadInterstitial() {
    // A unit without an id is never loaded; ShowAd tests for the same empty id and ends such a
    // request itself.
    if (const std::string unit = InterstitialUnit(); !unit.empty()) {
        sdk::AdMediation::LoadInterstitial(unit);
    }
}

void AppLovinAds::LoadRewarded() {
    if (const std::string unit = RewardedUnit(); !unit.empty()) {
        sdk::AdMediation::LoadRewardedAd(unit);
    }
}

void AppLovinAds::OnAdRequested(const AdRequested& request) {
    if (FakeAdsOn()) {
        return;
    }
    // Active no-ads counts as a watched ad, so the requester carries on as if one had played. A
    // request with IgnoreNoAds set goes on to a real ad.
    if (noAds && !request.IgnoreNoAds) {
        AdFinished::Raise(request.AdType, AdResult::Watched, request.SourceId);
        return;
    }
    if (sdk::AdMediation::IsInitialized()) {
        // Must be stored before ShowAd, because the methods below it and the SDK callbacks take
        // the source from this field, not from the request.
        currentSourceId = request.SourceId;
        ShowAd(request.AdType);
        return;
    }
    // Reached only while the SDK is not initialised. With an empty key it never will be, so the
    // request ends as Watched; with a key and no-ads inactive it ends as NoConnection. noAds can
    // be true here only for a request with IgnoreNoAds.
    const AdResult result = noAds || SdkKey().empty() ? AdResult::Watched : AdResult::NoConnection;
    AdFinished::Raise(request.AdType, result, request.SourceId);
}

void AppLovinAds::ShowAd(AdType type) {
    // A Rewarded request with an empty rewarded unit fails this test, is not an Interstitial
    // either, and so ends in the last branch as Watched.
    if (type == AdType::Rewarded && !RewardedUnit().empty()) {
        ShowRewarded();
    } else if (type == AdType::Interstitial && !InterstitialUnit().empty()) {
        ShowInterstitial();
    } else {
        AdFinished::Raise(type, AdResult::Watched, currentSourceId);
    }
}

void AppLovinAds::ShowInterstitial() {
    const std::string unit = InterstitialUnit();
    if (sdk::AdMediation::IsInterstitialReady(unit)) {
        // Raised before the SDK call, so listeners have reacted by the time the ad is asked to
        // appear. The other branch raises no AdStarted, so an AdFinished may come without one.
        AdStarted::Raise();
        sdk::AdMediation::ShowInterstitial(unit, currentSourceId);
    } else {
        AdFinished::Raise(AdType::Interstitial, AdResult::NotReady, currentSourceId);
    }
}

void AppLovinAds::ShowRewarded() {
    const std::string unit = RewardedUnit();
    if (sdk::AdMediation::IsRewardedAdReady(unit)) {
        AdStarted::Raise();
        sdk::AdMediation::ShowRewardedAd(unit, currentSourceId);
    } else {
        // This result for a rewarded ad is one of the two that make AdsMessages show its panel.
        AdFinished::Raise(AdType::Rewarded, AdResult::NotReady, currentSourceId);
    }
}

void AppLovinAds::OnInterstitialFailed(const std::string&, sdk::AdLoadError) {
    LoadInterstitial();
}

void AppLovinAds::OnInterstitialHidden(const std::string&) {
    // An interstitial has no reward callback, so closing it is what counts as Watched.
    AdFinished::Raise(AdType::Interstitial, AdResult::Watched, currentSourceId);
    LoadInterstitial();
}

void AppLovinAds::OnRewardedAdFailed(const std::string&, sdk::AdLoadError) {
    LoadRewarded();
}

void AppLovinAds::OnRewardedAdHidden(const std::string&) {
    AdFinished::Raise(AdType::Rewarded, AdResult::Skipped, currentSourceId);
    LoadRewarded();
}

void AppLovinAds::OnRewardedAdReceivedReward(const std::string&, const sdk::AdReward&) {
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, currentSourceId);
    LoadRewarded();
}

void AppLovinAds::Reflect(engine::TypeBuilder<AppLovinAds>& type) {
    (void)type;
}
