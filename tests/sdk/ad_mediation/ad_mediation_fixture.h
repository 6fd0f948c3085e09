#pragma once
// A headless scene with the UI registered, the shipped content (the stand-in's screens) and a
// fresh stand-in with fixed latencies; a log of every SDK callback in arrival order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_module.h"
#include "sdk/ad_mediation/ad_mediation.h"
#include "sdk/ad_mediation/stand_in.h"
#include "tests/support/headless_scene.h"

class AdMediationTest : public testing_support::HeadlessScene {
protected:
    static constexpr const char* Interstitial = "unit-i-secret-7781";
    static constexpr const char* Rewarded = "unit-r-secret-9923";
    static constexpr const char* SdkKey = "sdk-key-secret-4410";

    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterUiTypes();
        engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
        engine::Application::SetHeadless(true);
        sdk::AdMediationStandIn::Reset();
        sdk::AdMediationStandIn::SetLatency(0.5f, 0.5f);
        sdk::AdMediationStandIn::SetInitializationDelay(0.5f);
        sdk::AdMediationStandIn::SetFillRate(1.0f);
        Record();
    }

    void TearDown() override {
        sdk::AdMediationStandIn::Reset();
        engine::Application::Reset();
        HeadlessScene::TearDown();
    }

    // Every callback as "initialized", "loaded i", "failed r 204", "hidden i", "reward r".
    void Record() {
        // The listeners capture this fixture and write to calls, so none may be called once the
        // fixture is destroyed.
        sdk::AdMediationCallbacks& c = sdk::AdMediation::Callbacks();
        c.sdkInitialized.AddListener([this] { calls.push_back("initialized"); });
        c.interstitialLoaded.AddListener(
            [this](const std::string& unit) { calls.push_back("loaded " + Short(unit)); });
        c.rewardedAdLoaded.AddListener(
            [this](const std::string& unit) { calls.push_back("loaded " + Short(unit)); });
        c.interstitialLoadFailed.AddListener([this](const std::string& unit, sdk::AdLoadError error) {
            calls.push_back("failed " + Short(unit) + " " + std::to_string(static_cast<int>(error)));
        });
        c.rewardedAdLoadFailed.AddListener([this](const std::string& unit, sdk::AdLoadError error) {
            calls.push_back("failed " + Short(unit) + " " + std::to_string(static_cast<int>(error)));
        });
        c.interstitialHidden.AddListener(
            [this](const std::string& unit) { calls.push_back("hidden " + Short(unit)); });
        c.rewardedAdHidden.AddListener(
            [this](const std::string& unit) { calls.push_back("hidden " + Short(unit)); });
        // Only the arrival of a reward is logged; its contents are ignored.
        c.rewardedAdReceivedReward.AddListener([this](const std::string& unit, const sdk::AdReward&) {
            calls.push_back("reward " + Short(unit));
        });
    }
    // Compares text, not pointers, since unit is a std::string. An unexpected unit becomes "?", so
    // it shows up in the log.
    static std::string Short(const std::string& unit) {
        return unit == Interstitial ? "i" : unit == Rewarded ? "r" : "?";
    }

    void Initialize() {
        sdk::AdMediation::SetSdkKey(SdkKey);
        sdk::AdMediation::InitializeSdk();
        // 0.6 s outlasts the 0.5 s initialization delay set in SetUp.
        Seconds(0.6f);
        ASSERT_TRUE(sdk::AdMediation::IsInitialized());
        calls.clear();
    }
    // Initialised, with both units loaded.
    void Ready() {
        Initialize();
        sdk::AdMediation::LoadInterstitial(Interstitial);
        sdk::AdMediation::LoadRewardedAd(Rewarded);
        // Both loads run side by side, so one wait covers the two.
        Seconds(0.6f);
        ASSERT_TRUE(sdk::AdMediation::IsInterstitialReady(Interstitial));
        ASSERT_TRUE(sdk::AdMediation::IsRewardedAdReady(Rewarded));
        calls.clear();
    }
    // Searched afresh on each call, so the result follows the active scene.
    [[nodiscard]] engine::GameObject* Overlay() const {
        return engine::SceneManager::Active().Find("MediationAd(Clone)");
    }

    std::vector<std::string> calls;
};
