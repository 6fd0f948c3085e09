/*
 * Waits `delay` game seconds, then raises LevelStartRequested. The saved index is read when the
 * timer fires, so a change made during the wait counts.
 */
#include "game/gameplay/giant/level_auto_start.h"

#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"

void LevelAutoStart::Start() {
    Invoke<&LevelAutoStart::StartLevel>(delay);
}

void LevelAutoStart::StartLevel() {
    LevelStartRequested::Raise(GameState::Default().Get<LevelIndexSavable>()->Value());
}

void LevelAutoStart::Reflect(engine::TypeBuilder<LevelAutoStart>& type) {
    type.Field("delay", &LevelAutoStart::delay);
}
