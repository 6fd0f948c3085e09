#pragma once
// The UI framework scene with the services registered, an in-memory preference store, a key store
// of the test's own (test values only) and a fresh ad-mediation stand-in with fixed latencies, on
// an Android phone so that the ad units apply; and helpers for the shipped ad screens.

#include <memory>
#include <string>

#include "engine/core/state_reset.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/events/ad_events.h"
#include "game/services/app_lovin_ads.h"
#include "game/services/key_manager.h"
#include "game/services/services_module.h"
#include "game/core/events/screen_events.h"
#include "sdk/ad_mediation/ad_mediation.h"
#include "sdk/ad_mediation/stand_in.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/ui/kit/ui_framework_fixture.h"

class ServicesTest : public ui_framework_testing::UiFrameworkTest {
protected:
    static constexpr const char* InterstitialUnit = "test-unit-interstitial-android";
    static constexpr const char* RewardedUnit = "test-unit-rewarded-android";
    static constexpr const char* SdkKeyValue = "test-sdk-key-for-the-fixture";

    void SetUp() override {
        UiFrameworkTest::SetUp();
        engine::PreferenceStore::OpenInMemory();
        RegisterServicesTypes();
        engine::StateReset::RunAll();
        sdk::AdMediationStandIn::Reset();
        sdk::AdMediationStandIn::SetLatency(0.5f, 0.5f);
        sdk::AdMediationStandIn::SetInitializationDelay(0.5f);
        sdk::AdMediationStandIn::SetFillRate(1.0f);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        SetKey("appLovinSDK", SdkKeyValue);
        SetKey("appLovinInterstitial.android", InterstitialUnit);
        SetKey("appLovinRewarded.android", RewardedUnit);
        KeyManagement::KeyManager::OverrideForTesting(&keys);
    }

    void TearDown() override {
        KeyManagement::KeyManager::OverrideForTesting(nullptr);
        sdk::AdMediationStandIn::Reset();
        UiFrameworkTest::TearDown();
        engine::Application::Reset();
    }

    void SetKey(const std::string& slot, const std::string& value) { keys.Slot(slot)->SetValue(value); }

    // The ad controller on its own object, created now.
    AppLovinAds& MakeAds() { return *Create("Ads").AddComponent<AppLovinAds>(); }
    // The controller with the SDK initialised and both ads loaded.
    AppLovinAds& MakeReadyAds() {
        AppLovinAds& ads = MakeAds();
        Seconds(1.2f);
        EXPECT_TRUE(sdk::AdMediation::IsInterstitialReady(InterstitialUnit));
        EXPECT_TRUE(sdk::AdMediation::IsRewardedAdReady(RewardedUnit));
        return ads;
    }

    // A shipped screen template under a canvas, created now.
    engine::GameObject& MakeScreen(const std::string& file) {
        canvas = canvas != nullptr ? canvas : &MakeCanvas();
        engine::Template* source =
            engine::AssetDatabase::Load<engine::Template>("templates/ui/screens/" + file);
        return engine::Instantiate(*source, &canvas->GetTransform());
    }
    engine::GameObject& Find(engine::GameObject& root, const std::string& path) {
        engine::GameObject* found = GetScene().Find(root.Path() + "/" + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    static void SetFakeAds(bool on) { GameSettings::Default().Get<FakeAdsSavable>()->SetValue(on); }
    static void AcceptPolicy() { GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true); }
    static void SetLevelIndex(int index) { GameState::Default().Get<LevelIndexSavable>()->SetValue(index); }

    KeyManagement::KeyManager keys;
    engine::ui::Canvas* canvas = nullptr;
};

// "Rewarded Watched Revive": an AdFinished in one line, for comparing sequences.
inline std::string Describe(const AdFinished& e) {
    return std::string(engine::EnumName(e.AdType)) + " " + std::string(engine::EnumName(e.AdResult)) + " " +
           e.SourceId;
}

inline std::vector<std::string> Described(const Recorder<AdFinished>& recorder) {
    std::vector<std::string> out;
    for (const auto& e : recorder.events) {
        out.push_back(Describe(*e));
    }
    return out;
}
