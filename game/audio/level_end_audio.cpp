/*
 * Subscribes two sounds to the hub's win and fail events in Awake, after the Audio base is awake,
 * and unsubscribes them in OnDestroy, before the base is torn down; each handler just calls Play.
 */
#include "game/audio/level_end_audio.h"

#include "engine/scene/reflect.h"
#include "game/flow/events.h"

void LevelWinAudio::Reflect(engine::TypeBuilder<LevelWinAudio>& type) {
    type.Base<Audio>();
}

void LevelWinAudio::Awake() {
    Audio::Awake();
    if (Events* hub = Events::Instance()) {
        hub->LevelWin.Add<&LevelWinAudio::OnLevelWin>(this);
    }
}

void LevelWinAudio::OnDestroy() {
    // The hub may already be gone at teardown, and then there is nothing to remove this handler
    // from.
    if (Events* hub = Events::Instance()) {
        hub->LevelWin.Remove<&LevelWinAudio::OnLevelWin>(this);
    }
    Audio::OnDestroy();
}

void LevelFailAudio::Reflect(engine::TypeBuilder<LevelFailAudio>& type) {
    type.Base<Audio>();
}

void LevelFailAudio::Awake() {
    Audio::Awake();
    if (Events* hub = Events::Instance()) {
        hub->LevelFailed.Add<&LevelFailAudio::OnLevelFailed>(this);
    }
}

void LevelFailAudio::OnDestroy() {
    if (Events* hub = Events::Instance()) {
        hub->LevelFailed.Remove<&LevelFailAudio::OnLevelFailed>(this);
    }
    Audio::OnDestroy();
}
