#pragma once
// The audio source component: a clip with volume, pitch, mute and loop, configured in the scene.
// With playOnAwake it starts its clip each time it is enabled; disabling it stops what it plays,
// and an application pause holds it until the application resumes.

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)

public:
    AudioSource() { player.SetOwner(this); }

    [[nodiscard]] AudioClip* Clip() const { return player.Clip(); }
    void SetClip(AudioClip* value) { player.SetClip(value); }
    [[nodiscard]] float Volume() const { return player.Volume(); }
    void SetVolume(float value) { player.SetVolume(value); }
    [[nodiscard]] float Pitch() const { return player.Pitch(); }
    void SetPitch(float value) { player.SetPitch(value); }
    [[nodiscard]] bool Mute() const { return player.Mute(); }
    void SetMute(bool value) { player.SetMute(value); }
    // The same, with the reason told to the sound reports ("setting", "ad").
    void SetMuteBecause(bool value, std::string_view why) { player.SetMute(value, why); }
    [[nodiscard]] bool Loop() const { return player.Loop(); }
    void SetLoop(bool value) { player.SetLoop(value); }
    [[nodiscard]] bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    void Play() { player.Play(); }
    // Overlaps whatever still sounds; a null clip plays nothing.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void Stop() { player.Stop(); }
    void Pause() { player.Pause(); }
    void UnPause() { player.UnPause(); }

    [[nodiscard]] bool IsPlaying() const { return player.IsPlaying(); }
    [[nodiscard]] float Time() const { return player.Time(); }
    void SetTime(float seconds) { player.SetTime(seconds); }
    [[nodiscard]] std::vector<const AudioClip*> SoundingClips() const { return player.SoundingClips(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    AudioPlayer player;
    bool playOnAwake = true;
    bool heldByApplicationPause = false;
};

// The ears of the scene, usually on the main camera. Sounds are 2D, so its position does not
// matter; it carries the master volume of all sound.
class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)

public:
    [[nodiscard]] static float Volume();
    static void SetVolume(float volume);
};

}  // namespace engine
