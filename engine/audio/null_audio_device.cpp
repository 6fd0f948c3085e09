/*
 * Imitates playback without output by advancing a clock for each voice. The pool hands out slots
 * and ids, while positions holds the seconds played under the same slot index, so the two must
 * stay the same size. Calls look the id up first, and an unknown or ended one is ignored or reads
 * as 0 or false. Update moves the clocks and frees voices that reach their end.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {

// positions is sized from the pool's own capacity, so pool must be declared before it.
NullAudioDevice::NullAudioDevice(int voiceCount)
    : pool(voiceCount), positions(static_cast<size_t>(pool.Capacity()), 0.0) {}

VoiceId NullAudioDevice::Start(const AudioClip& clip, const VoiceParams& params) {
    // Refusing empty clips also keeps a length of 0 away from the fmod in Update.
    if (clip.FrameCount() == 0) {
        return NoVoice;
    }
    const int index = pool.Choose();
    // The chosen slot may have played before, so its old position is cleared.
    positions[static_cast<size_t>(index)] = 0.0;
    return pool.Assign(index, clip, params);
}

void NullAudioDevice::Set(VoiceId voice, const VoiceParams& params) {
    if (const int index = pool.Find(voice); index >= 0) {
        pool[index].params = ClampVoiceParams(params);
    }
}

void NullAudioDevice::SetPaused(VoiceId voice, bool paused) {
    if (const int index = pool.Find(voice); index >= 0) {
        pool[index].paused = paused;
    }
}

void NullAudioDevice::Seek(VoiceId voice, float seconds) {
    const int index = pool.Find(voice);
    // The clip's length is needed below, so a voice whose clip was destroyed is left for Update to
    // release.
    if (index < 0 || !pool[index].ClipAlive()) {
        return;
    }
    const double length = pool[index].clip->Length();
    // Seeking to the end or beyond stops at the length; the next Update of an unpaused voice then
    // ends it, or wraps it to the start if it loops.
    positions[static_cast<size_t>(index)] = std::clamp(static_cast<double>(seconds), 0.0, length);
}

void NullAudioDevice::Stop(VoiceId voice) {
    if (const int index = pool.Find(voice); index >= 0) {
        pool.Release(index);
    }
}

void NullAudioDevice::StopAll() {
    for (int i = 0; i < pool.Capacity(); ++i) {
        pool.Release(i);
    }
}

bool NullAudioDevice::IsPaused(VoiceId voice) const {
    const int index = pool.Find(voice);
    return index >= 0 && pool[index].paused;
}

float NullAudioDevice::Time(VoiceId voice) const {
    const int index = pool.Find(voice);
    return index >= 0 ? static_cast<float>(positions[static_cast<size_t>(index)]) : 0.0f;
}

std::vector<VoiceInfo> NullAudioDevice::Voices() const {
    std::vector<VoiceInfo> voices;
    for (int index : pool.InUseOldestFirst()) {
        const VoiceSlot& slot = pool[index];
        voices.push_back({slot.id, slot.clip, slot.params, slot.paused,
                          static_cast<float>(positions[static_cast<size_t>(index)])});
    }
    return voices;
}

void NullAudioDevice::SetListenerVolume(float volume) {
    listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioDevice::Update(float deltaTime) {
    // A negative frame time counts as 0, so positions never run backwards.
    const double step = std::max(0.0f, deltaTime);
    for (int i = 0; i < pool.Capacity(); ++i) {
        VoiceSlot& slot = pool[i];
        if (!slot.InUse()) {
            continue;
        }
        // Checked before the pause, so a paused voice whose clip is gone is released too.
        if (!slot.ClipAlive()) {
            pool.Release(i);
            continue;
        }
        if (slot.paused) {
            continue;
        }
        double& position = positions[static_cast<size_t>(i)];
        const double length = slot.clip->Length();
        position += step * slot.params.pitch;
        if (position < length) {
            continue;
        }
        if (slot.params.loop) {
            // The overshoot carries into the next round: in a 2 second clip at 1.9, a 0.1 second
            // step at pitch 4 reaches 2.3 and wraps to 0.3. fmod also copes with a step longer
            // than the clip.
            position = std::fmod(position, length);
        } else {
            pool.Release(i);
        }
    }
}

}  // namespace engine
