#include "game/screens/score_counter.h"

#include "game/core/events/level_events.h"

void ScoreCounter::Awake() {
    Counter::Awake();
    LevelStarted::AddListener<&ScoreCounter::OnLevelStarted>(this);
    ScoreAdded::AddListener<&ScoreCounter::OnScoreAdded>(this);
}

void ScoreCounter::OnDestroy() {
    LevelStarted::RemoveListener<&ScoreCounter::OnLevelStarted>(this);
    ScoreAdded::RemoveListener<&ScoreCounter::OnScoreAdded>(this);
    Counter::OnDestroy();
}

void ScoreCounter::OnLevelStarted() {
    Initialize(0);
}

void ScoreCounter::OnScoreAdded(const ScoreAdded& e) {
    Set(e.TotalScore);
}
