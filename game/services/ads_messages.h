#pragma once
// Flashes why a rewarded ad could not play: the no-connection text or the not-ready text shows
// with the panel's animation and hides again as soon as it is fully shown. Other results and
// interstitials show nothing.

#include "engine/core/object.h"
#include "game/ui/kit/panel.h"

class AdFinished;

class AdsMessages : public Panel {
    ENGINE_COMPONENT(AdsMessages)
public:
    engine::Ref<engine::GameObject> notReadyMessage;
    engine::Ref<engine::GameObject> noConnectionMessage;

    void Awake() override;
    void OnDestroy() override;

    void OnAdFinished(const AdFinished& finished);

protected:
    void OnShow() override;
};
