/*
 * Connects the player to component events: enabling may start it, disabling stops it, and an
 * application pause holds it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"

namespace engine {

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (clip != nullptr) {
        player.PlayOneShot(*clip, volumeScale);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        player.Play();
    }
}

void AudioSource::OnDisable() {
    player.Stop();
    heldByApplicationPause = false;
}

void AudioSource::OnApplicationPause(bool paused) {
    // Only a source that was playing is held and marked, so one the game had paused itself stays
    // paused when the application resumes.
    if (paused && player.IsPlaying()) {
        player.Pause();
        heldByApplicationPause = true;
    } else if (!paused && heldByApplicationPause) {
        player.UnPause();
        heldByApplicationPause = false;
    }
}

float AudioListener::Volume() {
    return AudioSystem::ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::SetListenerVolume(volume);
}

}  // namespace engine
