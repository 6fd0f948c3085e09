/*
 * Ties the counter to two level events: a level start initializes it to 0, and a score event sets
 * it to the total the event carries, so nothing is summed here.
 */
#include "game/screens/score_counter.h"

#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"
#include "game/ui/kit/counter.h"

void ScoreCounter::Awake() {
    Counter::Awake();
    Keep(LevelStarted::Subscribe<&ScoreCounter::OnLevelStarted>(this));
    Keep(ScoreAdded::Subscribe<&ScoreCounter::OnScoreAdded>(this));
}

void ScoreCounter::OnLevelStarted() {
    Initialize(0);
}

void ScoreCounter::OnScoreAdded(const ScoreAdded& e) {
    Set(e.TotalScore);
}

void ScoreCounter::Reflect(engine::TypeBuilder<ScoreCounter>& type) {
    type.Base<Counter>();
}
