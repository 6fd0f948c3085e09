#pragma once
// A sound held in memory as 16-bit PCM, mono or stereo, ready for any audio device. As an asset
// it is loaded from a ".wav" content path ("sounds/coin.wav") once and lives for the process.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/component.h"

namespace engine {

class AudioClip : public Asset {
    ENGINE_ASSET(AudioClip)

public:
    // Interleaved samples (left, right when stereo).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    // Reads a WAV file; bad files throw a ContentError naming the file. The clip is named after
    // the file without folder and extension.
    [[nodiscard]] static std::unique_ptr<AudioClip> LoadWav(const std::string& path);

    [[nodiscard]] const std::string& GetName() const override;
    [[nodiscard]] int SampleRate() const { return sampleRate; }
    [[nodiscard]] int Channels() const { return channels; }
    // Sample frames: one sample per channel.
    [[nodiscard]] int64_t FrameCount() const { return static_cast<int64_t>(samples.size()) / channels; }
    // Seconds at pitch 1.
    [[nodiscard]] float Length() const;
    [[nodiscard]] std::span<const int16_t> Samples() const { return samples; }

private:
    std::string name;
    int sampleRate;
    int channels;
    std::vector<int16_t> samples;
};

}  // namespace engine
