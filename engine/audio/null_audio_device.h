#pragma once
// The device without output: used headless, in tests and when no sound card can be opened. It
// keeps the full playing state, and time moves only through Update, so a test sees exactly what
// would be heard: a one-second clip at pitch 2 ends after half a second of updates.

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_pool.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    explicit NullAudioDevice(int voiceCount = DefaultVoiceCount);

    [[nodiscard]] std::string_view BackendName() const override { return "Null"; }
    [[nodiscard]] int VoiceCapacity() const override { return pool.Capacity(); }

    VoiceId Start(const AudioClip& clip, const VoiceParams& params) override;
    void Set(VoiceId voice, const VoiceParams& params) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Seek(VoiceId voice, float seconds) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;

    [[nodiscard]] bool IsActive(VoiceId voice) const override { return pool.Find(voice) >= 0; }
    [[nodiscard]] bool IsPaused(VoiceId voice) const override;
    [[nodiscard]] float Time(VoiceId voice) const override;
    [[nodiscard]] std::vector<VoiceInfo> Voices() const override;

    void SetListenerVolume(float volume) override;
    [[nodiscard]] float ListenerVolume() const override { return listenerVolume; }

    void Update(float deltaTime) override;

private:
    VoicePool pool;
    std::vector<double> positions;  // seconds into the clip, per slot
    float listenerVolume = 1.0f;
};

}  // namespace engine
