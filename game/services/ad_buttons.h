#pragma once
// The controls around ads: the no-ads purchase and purchase-restore buttons, the marker of the
// store integration, and the button that opens the ad SDK's mediation debugger. Each button wires
// the Button on its own object when it is created.

#include "engine/scene/component.h"

// Asks for the no-ads purchase; disappears for good once no-ads is active.
class NoAdsButton : public engine::Component {
    ENGINE_COMPONENT(NoAdsButton)
public:
    void Awake() override;

    void OnClicked();
    void OnNoAdsActivated();
};

// Restoring purchases is an iPhone store feature: the button stays only on iPhones.
class IAPRestoreButton : public engine::Component {
    ENGINE_COMPONENT(IAPRestoreButton)
public:
    void Awake() override;

    void OnClicked();
};

// Marks where the store integration lives; this game handles no purchase events.
class IAPManager : public engine::Component {
    ENGINE_COMPONENT(IAPManager)
};

class AppLovinDebugButton : public engine::Component {
    ENGINE_COMPONENT(AppLovinDebugButton)
public:
    void Awake() override;

    void OnClicked();
};
