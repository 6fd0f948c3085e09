#pragma once
// "New skin unlocked!": a toast that shows on every unlock and hides showDuration seconds (game
// time) after its show animation ended. An unlock while it shows restarts the animation and the
// wait, so at most one hide is ever pending. With skinFloat set, the unlocked skin's picture also
// floats up from the giant that will wear it.

#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "game/ui/kit/panel.h"

class CollectibleUnlocked;
class FeedbackImage;

class CollectibleUnlockedToast : public Panel {
    ENGINE_COMPONENT(CollectibleUnlockedToast)
public:
    float showDuration = 3.0f;
    engine::Ref<FeedbackImage> skinFloat;
    // Height above the giant's feet, in world units, where the picture starts.
    float skinFloatHeight = 3.0f;

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnShow() override;

private:
    void OnCollectibleUnlocked(const CollectibleUnlocked& e);
    engine::Routine HideAfter(float seconds);
};
