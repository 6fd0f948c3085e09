/*
 * Builds clips from decoded WAV data or from samples handed in directly. Both ways pass through
 * the constructor's checks, so the later divisions by channel count and sample rate need no checks
 * of their own.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <stdexcept>

#include "engine/audio/wav_file.h"
#include "engine/scene/reflection.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name(std::move(name)), sampleRate(sampleRate), channels(channels), samples(std::move(samples)) {
    // The channel test comes first so that the modulo never divides by zero. The parameters have
    // been moved from, hence this->samples and this->name.
    if (sampleRate <= 0 || (channels != 1 && channels != 2) ||
        this->samples.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip '" + this->name +
                                    "': bad sample rate, channel count or sample count");
    }
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    WavData data = ReadWavFile(path);
    std::string stem = std::filesystem::path(path).stem().string();
    return std::make_unique<AudioClip>(std::move(stem), data.sampleRate, data.channels,
                                       std::move(data.samples));
}

// A name held by the asset base wins over the one given at construction.
const std::string& AudioClip::GetName() const {
    const std::string& assetName = Asset::GetName();
    return assetName.empty() ? name : assetName;
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(FrameCount()) / static_cast<double>(sampleRate));
}

void AudioClip::Reflect(TypeBuilder<AudioClip>& type) {
    (void)type;
}

}  // namespace engine
