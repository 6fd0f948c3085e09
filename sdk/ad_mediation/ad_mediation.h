#pragma once
// The ad-mediation SDK the game calls: an SDK key, an initialisation that reports back, consent
// flags, and interstitial and rewarded ad units that load, report ready and show full screen with
// a placement name. Callbacks arrive on the main thread from the frame loop, in the order a real
// SDK uses: a rewarded ad watched to its end reports the reward, then hidden.
//
// This build carries a stand-in (AdMediationStandIn) with a configurable fill rate, latency and an
// offline switch; its ads are a bright fake advert drawn over the game. Ad unit ids and the key
// come from the key store and are never logged or shown: units are named by kind and number.

#include <string>

#include "engine/ui/ui_event.h"

namespace sdk {

enum class AdFormat { Interstitial, Rewarded };

// Why a load failed.
enum class AdLoadError : int { NoFill = 204, NoNetwork = -1009 };

struct AdReward {
    std::string label;
    int amount = 0;
};

// Listeners bound to an owner are dropped once it is destroyed.
struct AdMediationCallbacks {
    engine::ui::UiEvent<> sdkInitialized;
    engine::ui::UiEvent<std::string> interstitialLoaded;
    engine::ui::UiEvent<std::string, AdLoadError> interstitialLoadFailed;
    engine::ui::UiEvent<std::string> interstitialHidden;
    engine::ui::UiEvent<std::string> rewardedAdLoaded;
    engine::ui::UiEvent<std::string, AdLoadError> rewardedAdLoadFailed;
    engine::ui::UiEvent<std::string> rewardedAdHidden;
    engine::ui::UiEvent<std::string, AdReward> rewardedAdReceivedReward;
};

class AdMediation {
public:
    static void SetSdkKey(const std::string& key);
    // Starts the initialisation; sdkInitialized follows after a short delay once online. Without
    // a key the SDK logs an error and never initialises.
    static void InitializeSdk();
    [[nodiscard]] static bool IsInitialized();

    static void SetHasUserConsent(bool consent);
    static void SetIsAgeRestrictedUser(bool restricted);
    static void SetDoNotSell(bool doNotSell);
    [[nodiscard]] static bool HasUserConsent();
    [[nodiscard]] static bool IsAgeRestrictedUser();
    [[nodiscard]] static bool IsDoNotSell();

    // A load of a unit that is already loading, ready or showing is ignored.
    static void LoadInterstitial(const std::string& adUnitId);
    [[nodiscard]] static bool IsInterstitialReady(const std::string& adUnitId);
    // Shows a ready ad over the game; a unit that is not ready logs a warning and shows nothing.
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement);

    static void LoadRewardedAd(const std::string& adUnitId);
    [[nodiscard]] static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement);

    // A screen over the game that lists the SDK's state.
    static void ShowMediationDebugger();

    [[nodiscard]] static AdMediationCallbacks& Callbacks();
};

}  // namespace sdk
