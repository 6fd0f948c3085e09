/*
 * Turns a player's settings into voices on the shared audio device and tells the sound reports
 * what changed. The player keeps only voice ids: one for the main clip and a list, oldest first,
 * for one-shots. Setters store the value first and then push freshly computed parameters to the
 * voices. Voices can end on their own, so ended one-shots are dropped before the list is counted
 * or updated, while the main id may stay behind after its clip ends.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_report.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

AudioPlayer::~AudioPlayer() {
    // With no voices held, Stop never touches the device.
    Stop();
}

void AudioPlayer::SetClip(AudioClip* value) {
    // Setting the same clip again must not cut the sound. A different clip stays silent until Play
    // is called.
    if (clip.Get() == value) {
        return;
    }
    if (mainVoice != NoVoice) {
        StopVoice(mainVoice);
        mainVoice = NoVoice;
    }
    clip = Ref<AudioClip>(value);
}

void AudioPlayer::SetVolume(float value) {
    const float before = volume;
    volume = std::clamp(value, 0.0f, 1.0f);
    ApplyToVoices();
    // Compared after clamping, so setting 1.5 on a player already at 1 reports nothing.
    if (volume != before && SoundReports::Active()) {
        SoundReports::Changed(SoundReport::Kind::Volume, ReportSource(), volume, paused || mute, SilentWhy());
    }
}

void AudioPlayer::SetPitch(float value) {
    pitch = std::clamp(value, AudioDevice::MinPitch, AudioDevice::MaxPitch);
    ApplyToVoices();
}

void AudioPlayer::SetMute(bool value, std::string_view why) {
    const bool wasSilent = paused || mute;
    // A copy is needed: SilentWhy may return a view into muteWhy, which is overwritten below.
    const std::string wasWhy(SilentWhy());
    mute = value;
    muteWhy = value ? std::string(why) : std::string();
    ApplyToVoices();
    ReportSilence(wasSilent, wasWhy);
}

void AudioPlayer::SetLoop(bool value) {
    loop = value;
    if (mainVoice != NoVoice) {
        AudioSystem::Device().Set(mainVoice, MainParams());
    }
}

void AudioPlayer::Play() {
    AudioDevice& device = AudioSystem::Device();
    // The old voice goes before UnPause; otherwise a paused clip would be resumed just before
    // being restarted.
    if (mainVoice != NoVoice) {
        StopVoice(mainVoice);
        mainVoice = NoVoice;
    }
    if (paused) {
        // Playing again resumes the paused one-shots too: the player is no longer paused.
        UnPause();
    }
    if (AudioClip* current = clip.Get()) {
        mainVoice = device.Start(*current, MainParams());
        if (SoundReports::Active()) {
            SoundReports::Started(mainVoice, *current, ReportSource(), loop, volume, mute, SilentWhy());
        }
    }
}

void AudioPlayer::PlayOneShot(AudioClip& oneShotClip, float volumeScale) {
    // Ended one-shots must not count towards the limit. With eight still active, a ninth cuts the
    // front entry, which is the oldest because new ones are appended.
    ForgetEnded();
    AudioDevice& device = AudioSystem::Device();
    if (static_cast<int>(oneShots.size()) >= MaxOneShots) {
        StopVoice(oneShots.front().voice);
        oneShots.erase(oneShots.begin());
    }
    const float scale = std::max(0.0f, volumeScale);
    const VoiceId voice = device.Start(oneShotClip, OneShotParams(scale));
    if (voice == NoVoice) {
        return;
    }
    if (SoundReports::Active()) {
        SoundReports::Started(voice, oneShotClip, ReportSource(), false, std::min(1.0f, volume * scale),
                              paused || mute, SilentWhy());
    }
    // Start gives a running voice, so a paused player has to hold it at once; UnPause then
    // releases it with the others.
    if (paused) {
        device.SetPaused(voice, true);
    }
    oneShots.push_back({voice, scale});
}

void AudioPlayer::Stop() {
    if (mainVoice != NoVoice) {
        StopVoice(mainVoice);
        mainVoice = NoVoice;
    }
    for (const OneShot& shot : oneShots) {
        StopVoice(shot.voice);
    }
    oneShots.clear();
    // Without this, sounds started after a stop would still be held as paused.
    paused = false;
}

void AudioPlayer::Pause() {
    const bool wasSilent = paused || mute;
    const std::string wasWhy(SilentWhy());
    paused = true;
    AudioDevice& device = AudioSystem::Device();
    device.SetPaused(mainVoice, true);
    for (const OneShot& shot : oneShots) {
        device.SetPaused(shot.voice, true);
    }
    ReportSilence(wasSilent, wasWhy);
}

void AudioPlayer::UnPause() {
    const bool wasSilent = paused || mute;
    const std::string wasWhy(SilentWhy());
    paused = false;
    AudioDevice& device = AudioSystem::Device();
    device.SetPaused(mainVoice, false);
    for (const OneShot& shot : oneShots) {
        device.SetPaused(shot.voice, false);
    }
    ReportSilence(wasSilent, wasWhy);
}

bool AudioPlayer::IsPlaying() const {
    // The device counts paused voices as active, so the flag has to be tested first.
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
    // One snapshot serves all lookups. Searching by the player's own ids gives main voice first,
    // whereas the device orders by age.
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
    // Capped at full gain: volume 0.5 with scale 3 gives 1.5, played as 1. Muting zeroes only the
    // gain sent out, so the stored volume survives.
    return {mute ? 0.0f : std::min(1.0f, volume * volumeScale), pitch, false};
}

void AudioPlayer::ApplyToVoices() {
    AudioDevice& device = AudioSystem::Device();
    if (mainVoice != NoVoice) {
        device.Set(mainVoice, MainParams());
    }
    ForgetEnded();
    for (const OneShot& shot : oneShots) {
        device.Set(shot.voice, OneShotParams(shot.volumeScale));
    }
}

// Explicit stops go through here so that the device and the reports stay in step.
void AudioPlayer::StopVoice(VoiceId voice) {
    AudioSystem::Device().Stop(voice);
    SoundReports::Stopped(voice);
}

std::string AudioPlayer::ReportSource() const {
    return owner != nullptr ? owner->GetGameObject().Path() : std::string();
}

std::string_view AudioPlayer::SilentWhy() const {
    // Pause outranks mute as the reason. The returned view can point into muteWhy, so it holds
    // only until the next SetMute.
    if (paused) {
        return "pause";
    }
    if (mute) {
        return muteWhy.empty() ? std::string_view("muted") : std::string_view(muteWhy);
    }
    return {};
}

void AudioPlayer::ReportSilence(bool wasSilent, std::string_view wasWhy) {
    const bool silent = paused || mute;
    // A new reason counts even when silence itself is unchanged, as when a muted player is also
    // paused.
    if (SoundReports::Active() && (silent != wasSilent || SilentWhy() != wasWhy)) {
        SoundReports::Changed(SoundReport::Kind::Mute, ReportSource(), volume, silent, SilentWhy());
    }
}

void AudioPlayer::ForgetEnded() {
    const AudioDevice& device = AudioSystem::Device();
    // Ids are never reused, so an inactive one is finished for good. Erasing keeps the rest in age
    // order.
    std::erase_if(oneShots, [&device](const OneShot& shot) { return !device.IsActive(shot.voice); });
}

}  // namespace engine
