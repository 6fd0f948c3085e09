#pragma once
// The sound output behind every audio source: a fixed pool of voices, each playing one clip.
// Backends: OpenAL Soft (a real device) and the null device (no output, same bookkeeping), so
// the game and its tests see the same playing state with or without a sound card.
//
// Voice ids are unique for the whole process and never reused, so an id kept after its voice
// ended, or after the device was replaced, simply reads as ended.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;
constexpr VoiceId NoVoice = 0;

struct VoiceParams {
    float gain = 1.0f;  // 0 to 1, the source's volume with mute and one-shot scale applied
    float pitch = 1.0f;
    bool loop = false;
};

struct VoiceInfo {
    VoiceId id = NoVoice;
    const AudioClip* clip = nullptr;
    VoiceParams params;
    bool paused = false;
    float time = 0.0f;  // seconds into the clip
};

class AudioDevice {
public:
    static constexpr int DefaultVoiceCount = 32;
    // Pitch is kept in this range; outside it backends disagree or stall.
    static constexpr float MinPitch = 1.0f / 64.0f;
    static constexpr float MaxPitch = 8.0f;

    virtual ~AudioDevice() = default;

    [[nodiscard]] virtual std::string_view BackendName() const = 0;
    [[nodiscard]] virtual int VoiceCapacity() const = 0;

    // Starts the clip from its beginning. When every voice is busy the oldest voice that does not
    // loop gives way (the oldest looping one if all loop). Returns NoVoice for an empty clip.
    virtual VoiceId Start(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Set(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Seek(VoiceId voice, float seconds) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;

    // True from Start until the voice ends or is stopped, also while paused.
    [[nodiscard]] virtual bool IsActive(VoiceId voice) const = 0;
    [[nodiscard]] virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for a voice that is not active.
    [[nodiscard]] virtual float Time(VoiceId voice) const = 0;
    // Every active voice, oldest first.
    [[nodiscard]] virtual std::vector<VoiceInfo> Voices() const = 0;

    virtual void SetListenerVolume(float volume) = 0;
    [[nodiscard]] virtual float ListenerVolume() const = 0;

    // Called once per frame with the real time that passed: ends finished voices and releases
    // voices whose clip was destroyed.
    virtual void Update(float deltaTime) = 0;
};

}  // namespace engine
