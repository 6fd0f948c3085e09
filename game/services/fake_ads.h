#pragma once
// The development fake ads, which answer every ad request instead of the SDK while FakeAdsSavable
// is on (switched in the developer tools): a panel with one look per ad kind whose buttons end the
// ad with a chosen result, so that every outcome can be tried without an SDK.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/ad_types.h"
#include "game/ui/kit/panel.h"

class AdFinished;
class AdRequested;

namespace engine::ui {
class Toggle;
}

// Binds a toggle to FakeAdsSavable: it starts in the saved state and saves every change.
class FakeAdsToggle : public engine::Component {
    ENGINE_COMPONENT(FakeAdsToggle)
public:
    // The toggle on the same object when left empty.
    engine::Ref<engine::ui::Toggle> toggle;

    void Awake() override;
};

class FakeAdPanel : public Panel {
    ENGINE_COMPONENT(FakeAdPanel)
public:
    engine::Ref<engine::GameObject> interstitialAd;
    engine::Ref<engine::GameObject> rewardedAd;

    void Awake() override;
    void OnDestroy() override;

    void OnAdRequested(const AdRequested& request);
    void OnAdFinished();
};

// One outcome of a fake ad: a click ends the latest requested ad with this button's result.
class FakeAdButton : public engine::Component {
    ENGINE_COMPONENT(FakeAdButton)
public:
    AdType adType = AdType::Interstitial;
    AdResult adResult = AdResult::Watched;

    // Wires the button on the same object and subscribes to AdRequested.
    void Awake() override;
    void OnDestroy() override;

    void OnAdRequested(const AdRequested& request);
    void OnClicked();

private:
    std::string sourceId;
};
