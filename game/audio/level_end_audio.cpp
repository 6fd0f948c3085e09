#include "game/audio/level_end_audio.h"

#include "engine/scene/reflect.h"
#include "game/flow/events.h"

void LevelWinAudio::Reflect(engine::TypeBuilder<LevelWinAudio>& type) {
    type.Base<Audio>();
}

void LevelWinAudio::Awake() {
    Audio::Awake();
    if (Events* hub = Events::Instance()) {
        Keep(hub->LevelWin.Subscribe<&LevelWinAudio::OnLevelWin>(this));
    }
}

void LevelFailAudio::Reflect(engine::TypeBuilder<LevelFailAudio>& type) {
    type.Base<Audio>();
}

void LevelFailAudio::Awake() {
    Audio::Awake();
    if (Events* hub = Events::Instance()) {
        Keep(hub->LevelFailed.Subscribe<&LevelFailAudio::OnLevelFailed>(this));
    }
}
