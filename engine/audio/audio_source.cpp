/*
 * Ties an audio player to the component life cycle and exposes its settings to scene data.
 * Enabling may start the clip, disabling stops everything, and an application pause holds only
 * what was sounding. The listener's volume is passed on to the audio system, so all listeners
 * share it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/reflection.h"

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
    // A flag left set would let a later resume undo a pause the game itself made after
    // re-enabling.
    heldByApplicationPause = false;
}

void AudioSource::OnApplicationPause(bool paused) {
    // IsPlaying is false for a source the game already paused, so it is not marked and stays
    // paused on resume.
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

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    // Going through the setters gives scene values the same clamping as calls from code.
    type.Property<AudioClip*>("clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Property<float>("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property<float>("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
        .Property<bool>("mute", &AudioSource::Mute, &AudioSource::SetMute)
        .Property<bool>("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Property<bool>("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake);
}

void AudioListener::Reflect(TypeBuilder<AudioListener>& type) {
    (void)type;
}

}  // namespace engine
