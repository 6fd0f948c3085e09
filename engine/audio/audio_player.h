#pragma once
// What an audio source does, apart from the scene: a clip with volume, pitch, mute and loop,
// played on one main voice, plus one-shots that overlap whatever still sounds. Changes of volume,
// pitch and mute reach every voice of the player at once, including its one-shots.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/object.h"

namespace engine {

class Component;

class AudioPlayer {
public:
    // One-shots of one player beyond this many cut the oldest one, so a sound repeated every frame
    // cannot take every voice of the device.
    static constexpr int MaxOneShots = 8;

    AudioPlayer() = default;
    // A player that goes away stops what it plays.
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // A new clip stops the main voice; one-shots go on.
    void SetClip(AudioClip* value);
    [[nodiscard]] AudioClip* Clip() const { return clip.Get(); }
    // 0 to 1.
    void SetVolume(float value);
    [[nodiscard]] float Volume() const { return volume; }
    // Playback speed and pitch together: 2 is an octave up and twice as fast.
    void SetPitch(float value);
    [[nodiscard]] float Pitch() const { return pitch; }
    // A muted player goes on playing silently, so unmuting resumes where the sound has got to.
    // The reason is only told to the sound reports ("setting", "ad").
    void SetMute(bool value, std::string_view why = {});
    [[nodiscard]] bool Mute() const { return mute; }
    // Applies to the main voice only; one-shots never loop.
    void SetLoop(bool value);
    [[nodiscard]] bool Loop() const { return loop; }

    // Starts the clip from the beginning on the main voice (restarting it if it plays).
    void Play();
    // Plays a clip once on a voice of its own, at this player's volume times volumeScale.
    void PlayOneShot(AudioClip& oneShotClip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // True while the main voice or a one-shot sounds and is not paused.
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const { return paused; }
    // Seconds into the clip of the main voice; 0 when it does not play.
    [[nodiscard]] float Time() const;
    void SetTime(float seconds);
    // The clips of the voices that sound now, main voice first, then one-shots oldest first.
    [[nodiscard]] std::vector<const AudioClip*> SoundingClips() const;

    // The component whose object names this player in the sound reports.
    void SetOwner(const Component* value) { owner = value; }

private:
    struct OneShot {
        VoiceId voice = NoVoice;
        float volumeScale = 1.0f;
    };

    [[nodiscard]] VoiceParams MainParams() const;
    [[nodiscard]] VoiceParams OneShotParams(float volumeScale) const;
    void ApplyToVoices();
    void ForgetEnded();
    void StopVoice(VoiceId voice);
    [[nodiscard]] std::string ReportSource() const;
    [[nodiscard]] std::string_view SilentWhy() const;
    // Tells the reports when whether the player is silent, or why, changed.
    void ReportSilence(bool wasSilent, std::string_view wasWhy);

    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    bool paused = false;
    std::string muteWhy;
    const Component* owner = nullptr;
    VoiceId mainVoice = NoVoice;
    std::vector<OneShot> oneShots;
};

}  // namespace engine
