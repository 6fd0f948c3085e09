/*
 * Finds the music's audio source and ties its mute to the music setting and ads.
 */
#include "game/audio/music.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

void Music::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::Warning("Music on '" + GetGameObject().Path() +
                             "' has no AudioSource on its object; no music plays.");
    }
    // Needs audioSource set first, because it applies the setting at once.
    SubscribeMute();
}

void Music::Reflect(engine::TypeBuilder<Music>& type) {
    (void)type;
}
