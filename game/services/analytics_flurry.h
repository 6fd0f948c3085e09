#pragma once
// The analytics sink: starts the analytics SDK with the key of the key store and hands it every
// record. Without a key (any desktop run: the key is per mobile platform) nothing starts and
// every record is dropped.

#include "engine/scene/component.h"

class AnalyticsEventInvoked;

class FlurryAnalytics : public engine::Component {
    ENGINE_COMPONENT(FlurryAnalytics)
public:
    void Awake() override;

    // Starts the SDK once there is a key: version name first, then the builder's options.
    void Initialize();
    [[nodiscard]] bool IsInitialized() const { return isInitialized; }

private:
    void OnAnalyticsEventInvoked(const AnalyticsEventInvoked& e);

    bool isInitialized = false;
};
