#pragma once
// "New skin unlocked!": a toast that shows on every unlock and hides showDuration seconds (game
// time) after its show animation ended. An unlock while it shows restarts the animation and the
// wait, so at most one hide is ever pending.

#include "engine/time/routine.h"
#include "game/ui/kit/panel.h"

class CollectibleUnlockedToast : public Panel {
    ENGINE_COMPONENT(CollectibleUnlockedToast)
public:
    float showDuration = 3.0f;

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnShow() override;

private:
    void OnCollectibleUnlocked();
    engine::Routine HideAfter(float seconds);
};
