/*
 * Turns a player's settings into voice parameters and keeps the ids of the voices it started on
 * the shared device. Play and PlayOneShot start voices, and the volume, pitch and mute setters
 * push fresh parameters to them through ApplyToVoices. A kept id may belong to a voice that has
 * already ended; since ids are never reused, it cannot reach another player's sound. The paused
 * flag belongs to the player, not to one voice, so it also decides how later one-shots start.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

AudioPlayer::~AudioPlayer() {
    Stop();
}

void AudioPlayer::SetClip(AudioClip* value) {
    // Setting the same clip again leaves its voice playing.
    if (clip.Get() == value) {
        return;
    }
    if (mainVoice != NoVoice) {
        AudioSystem::Device().Stop(mainVoice);
        mainVoice = NoVoice;
    }
    clip = Ref<AudioClip>(value);
}

void AudioPlayer::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    ApplyToVoices();
}

void AudioPlayer::SetPitch(float value) {
    pitch = std::clamp(value, AudioDevice::MinPitch, AudioDevice::MaxPitch);
    ApplyToVoices();
}

void AudioPlayer::SetMute(bool value) {
    mute = value;
    ApplyToVoices();
}

void AudioPlayer::SetLoop(bool value) {
    loop = value;
    if (mainVoice != NoVoice) {
        AudioSystem::Device().Set(mainVoice, MainParams());
    }
}

void AudioPlayer::Play() {
    AudioDevice& device = AudioSystem::Device();
    // The old main voice goes before UnPause below, which would otherwise let it sound again.
    if (mainVoice != NoVoice) {
        device.Stop(mainVoice);
        mainVoice = NoVoice;
    }
    if (paused) {
        // Playing again resumes the paused one-shots too: the player is no longer paused.
        UnPause();
    }
    if (AudioClip* current = clip.Get()) {
        mainVoice = device.Start(*current, MainParams());
    }
}

void AudioPlayer::PlayOneShot(AudioClip& oneShotClip, float volumeScale) {
    // Ended one-shots are dropped first, so only live ones count towards MaxOneShots. New shots
    // are appended, which makes the front the oldest.
    ForgetEnded();
    AudioDevice& device = AudioSystem::Device();
    if (static_cast<int>(oneShots.size()) >= MaxOneShots) {
        device.Stop(oneShots.front().voice);
        oneShots.erase(oneShots.begin());
    }
    // Only the lower bound is applied here; OneShotParams caps the product with the volume.
    const float scale = std::max(0.0f, volumeScale);
    const VoiceId voice = device.Start(oneShotClip, OneShotParams(scale));
    if (voice == NoVoice) {
        return;
    }
    // A one-shot started on a paused player is held at once and sounds with the others at UnPause.
    if (paused) {
        device.SetPaused(voice, true);
    }
    oneShots.push_back({voice, scale});
}

void AudioPlayer::Stop() {
    AudioDevice& device = AudioSystem::Device();
    if (mainVoice != NoVoice) {
        device.Stop(mainVoice);
        mainVoice = NoVoice;
    }
    for (const OneShot& shot : oneShots) {
        device.Stop(shot.voice);
    }
    oneShots.clear();
    // Without this, one-shots played after a Stop would start held.
    paused = false;
}

void AudioPlayer::Pause() {
    paused = true;
    AudioDevice& device = AudioSystem::Device();
    device.SetPaused(mainVoice, true);
    for (const OneShot& shot : oneShots) {
        device.SetPaused(shot.voice, true);
    }
}

void AudioPlayer::UnPause() {
    paused = false;
    AudioDevice& device = AudioSystem::Device();
    device.SetPaused(mainVoice, false);
    for (const OneShot& shot : oneShots) {
        device.SetPaused(shot.voice, false);
    }
}

bool AudioPlayer::IsPlaying() const {
    // The device reports paused voices as active, so the player's own flag has to answer first.
    if (paused) {
        return false;
    }
    const AudioDevice& device = AudioSystem::Device();
    if (device.IsActive(mainVoice)) {
        return true;
    }
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [&device](const OneShot& shot) { return device.IsActive(shot.voice); });
}

float AudioPlayer::Time() const {
    return AudioSystem::Device().Time(mainVoice);
}

void AudioPlayer::SetTime(float seconds) {
    AudioSystem::Device().Seek(mainVoice, seconds);
}

std::vector<const AudioClip*> AudioPlayer::SoundingClips() const {
    std::vector<const AudioClip*> clips;
    const AudioDevice& device = AudioSystem::Device();
    std::vector<VoiceId> mine;
    mine.push_back(mainVoice);
    for (const OneShot& shot : oneShots) {
        mine.push_back(shot.voice);
    }
    // One snapshot of the device serves all lookups. Walking the player's own ids, not the
    // snapshot, puts the main voice first; ended voices are missing from the snapshot and drop
    // out.
    const std::vector<VoiceInfo> voices = device.Voices();
    for (VoiceId id : mine) {
        auto it =
            std::find_if(voices.begin(), voices.end(), [id](const VoiceInfo& info) { return info.id == id; });
        if (id != NoVoice && it != voices.end() && !it->paused) {
            clips.push_back(it->clip);
        }
    }
    return clips;
}

VoiceParams AudioPlayer::MainParams() const {
    return {mute ? 0.0f : volume, pitch, loop};
}

VoiceParams AudioPlayer::OneShotParams(float volumeScale) const {
    // Volume 0.5 with scale 3 gives 1.5, capped to a gain of 1. Loop is fixed to false, so SetLoop
    // has no effect here.
    return {mute ? 0.0f : std::min(1.0f, volume * volumeScale), pitch, false};
}

void AudioPlayer::ApplyToVoices() {
    AudioDevice& device = AudioSystem::Device();
    if (mainVoice != NoVoice) {
        device.Set(mainVoice, MainParams());
    }
    ForgetEnded();
    for (const OneShot& shot : oneShots) {
        // The stored scale is multiplied in again, so a shot at scale 0.5 goes from gain 0.25 to
        // 0.5 when the volume rises from 0.5 to 1.
        device.Set(shot.voice, OneShotParams(shot.volumeScale));
    }
}

void AudioPlayer::ForgetEnded() {
    const AudioDevice& device = AudioSystem::Device();
    std::erase_if(oneShots, [&device](const OneShot& shot) { return !device.IsActive(shot.voice); });
}

}  // namespace engine
