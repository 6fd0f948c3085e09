#pragma once
// The full-screen cover between two levels. Once it covers the screen it announces the transition
// (the next level is spawned behind it), uncovers again, and then announces the end of the pause
// and of the transition, in that order.

#include "game/ui/kit/panel.h"

class LevelFinished;

class LevelTransitionPanel : public Panel {
    ENGINE_COMPONENT(LevelTransitionPanel)
public:
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnLevelSummaryFinished();
    void OnReviveDeclined();
    void OnLevelFinished(const LevelFinished& e);
};
