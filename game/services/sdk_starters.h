#pragma once
// Start-up of the attribution and social SDKs, and the marker of scene objects that belong to an
// SDK. Keys come from the key store; an empty one leaves its SDK off.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"
#include "sdk/attribution/attribution.h"

// Starts the attribution SDK and listens to its conversion data, which it only logs.
class AppsFlyerManager : public engine::Component, public sdk::ConversionDataListener {
    ENGINE_COMPONENT(AppsFlyerManager)
public:
    void Start() override;

    // Nothing without a developer key, nor on an iPhone without the app-store id.
    void Initialize();

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;
};

// Initialises the social SDK on the first launch of a run; later scene loads report an activation.
class FacebookManager : public engine::Component {
    ENGINE_COMPONENT(FacebookManager)
public:
    void Awake() override;
};

// Marks a scene object as belonging to an SDK; no game code reads these.
class SDKRelatedObject : public engine::Component {
    ENGINE_COMPONENT(SDKRelatedObject)
public:
    std::vector<std::string> SdkFlags;
    engine::ui::UiEvent<> actionOnInvalidSDK;
    engine::ui::UiEvent<> actionOnValidSDK;

    // Destroys the object at once.
    void Destroy();
};
