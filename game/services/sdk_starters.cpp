/*
 * Starts the outside SDKs from scene components. AppsFlyerManager fetches its keys on Start and,
 * when they suffice, hands itself to the SDK as listener; the callbacks then write what they
 * receive to the log. FacebookManager needs no key here and chooses in Awake between initialising
 * and reporting an activation.
 */
#include "game/services/sdk_starters.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "game/services/key_manager.h"
#include "sdk/social/social.h"

using KeyManagement::KeyManager;

void AppsFlyerManager::Start() {
    Initialize();
}

void AppsFlyerManager::Initialize() {
    const std::string devKey = KeyManager::Keys().AppsFlyer().Key();
    const bool iPhone = engine::Application::Platform() == engine::RuntimePlatform::IPhone;
    const std::string appStoreId = KeyManager::Keys().AppStoreAppId().Key();
    if (devKey.empty() || (iPhone && appStoreId.empty())) {
        return;
    }
    // The keys and the listener are handed over before StartSdk, so they are in place when the SDK
    // begins. Off the iPhone the app id is passed empty.
    sdk::Attribution::InitSdk(devKey, iPhone ? appStoreId : std::string(), this);
    sdk::Attribution::StartSdk();
}

void AppsFlyerManager::OnConversionDataSuccess(const std::string& conversionData) {
    engine::Log::Info("onConversionDataSuccess: " + conversionData);
}

void AppsFlyerManager::OnConversionDataFail(const std::string& error) {
    engine::Log::Info("onConversionDataFail: " + error);
}

void AppsFlyerManager::OnAppOpenAttribution(const std::string& attributionData) {
    engine::Log::Info("onAppOpenAttribution: " + attributionData);
}

void AppsFlyerManager::OnAppOpenAttributionFailure(const std::string& error) {
    engine::Log::Info("onAppOpenAttributionFailure: " + error);
}

void FacebookManager::Awake() {
    // The SDK itself is asked, since a flag in this component would be lost with its scene.
    if (sdk::Social::IsInitialized()) {
        sdk::Social::ActivateApp();
    } else {
        sdk::Social::Init();
    }
}

void SDKRelatedObject::Destroy() {
    // This component goes with its object, so nothing may touch its members after the call.
    engine::DestroyImmediate(GetGameObject());
}

void AppsFlyerManager::Reflect(engine::TypeBuilder<AppsFlyerManager>& type) {
    (void)type;
}

void FacebookManager::Reflect(engine::TypeBuilder<FacebookManager>& type) {
    (void)type;
}

void SDKRelatedObject::Reflect(engine::TypeBuilder<SDKRelatedObject>& type) {
    type.Field("SdkFlags", &SDKRelatedObject::SdkFlags);
}
