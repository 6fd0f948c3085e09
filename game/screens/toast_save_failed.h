#pragma once
// "Progress could not be saved": a toast that shows when a save of the preference store fails
// after saving worked (or at the first failure), and hides showDuration seconds of real time
// later; the game keeps the values and tries the save again.

#include "engine/time/routine.h"
#include "game/ui/kit/panel.h"

class SaveFailedToast : public Panel {
    ENGINE_COMPONENT(SaveFailedToast)
public:
    float showDuration = 3.0f;

    void Update() override;

protected:
    void OnShow() override;

private:
    engine::Routine HideAfter(float seconds);

    bool failing = false;
};
