#pragma once
// The level's total score: back to 0 at each level start, counting to every new total.

#include "game/ui/kit/counter.h"

class ScoreAdded;

class ScoreCounter : public Counter {
    ENGINE_COMPONENT(ScoreCounter)
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelStarted();
    void OnScoreAdded(const ScoreAdded& e);
};
