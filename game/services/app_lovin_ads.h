#pragma once
// The ad controller: answers every AdRequested through the ad-mediation SDK and always ends it with
// AdFinished. The SDK starts at creation whenever its key is set; accepting the policy only sets
// the consent flags. An empty key or ad unit never blocks the game: the request ends as Watched.
// With the development fake ads on, it stays silent and the fake ad panel answers.

#include <string>

#include "engine/scene/component.h"
#include "game/core/events/ad_types.h"

class AdRequested;

namespace sdk {
enum class AdLoadError;
struct AdReward;
}  // namespace sdk

class AppLovinAds : public engine::Component {
    ENGINE_COMPONENT(AppLovinAds)
public:
    // Initialize, then subscribe to AdRequested, NoAdsActivated and PolicyAccepted.
    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    // Consent given, not age-restricted, selling allowed.
    void AllowUserRestricted();

    void OnAdRequested(const AdRequested& request);
    void OnNoAdsActivated();
    void OnPolicyAccepted();

    void ShowAd(AdType type);
    void ShowInterstitial();
    void ShowRewarded();

    // The source of the request the SDK is serving, echoed in each AdFinished of its callbacks.
    [[nodiscard]] const std::string& CurrentSourceId() const { return currentSourceId; }
    [[nodiscard]] bool NoAds() const { return noAds; }

private:
    void OnInitialized();
    void InitializeInterstitials();
    void InitializeRewarded();
    void LoadInterstitial();
    void LoadRewarded();
    void OnInterstitialFailed(const std::string& adUnitId, sdk::AdLoadError error);
    void OnInterstitialHidden(const std::string& adUnitId);
    void OnRewardedAdFailed(const std::string& adUnitId, sdk::AdLoadError error);
    void OnRewardedAdHidden(const std::string& adUnitId);
    void OnRewardedAdReceivedReward(const std::string& adUnitId, const sdk::AdReward& reward);

    [[nodiscard]] static std::string SdkKey();
    [[nodiscard]] static std::string InterstitialUnit();
    [[nodiscard]] static std::string RewardedUnit();

    std::string currentSourceId;
    bool noAds = false;
    // The SDK reports its initialisation again after a scene reload; the ad callbacks are
    // registered only once per controller.
    bool interstitialsHooked = false;
    bool rewardedHooked = false;
};
