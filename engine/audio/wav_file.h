#pragma once
// A small, strict reader and writer of PCM WAV files: 8-bit or 16-bit, mono or stereo. Anything
// else, and any header that does not add up, is rejected with a ContentError naming the file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    // Bits per sample of the file; samples are always 16-bit once read (8-bit ones are widened).
    int bitsPerSample = 16;
    // Interleaved left, right when stereo.
    std::vector<int16_t> samples;
};

// Parses the bytes of a WAV file; fileName only goes into the error messages.
[[nodiscard]] WavData ReadWav(std::span<const uint8_t> bytes, const std::string& fileName);
[[nodiscard]] WavData ReadWavFile(const std::string& path);

// The bytes of a WAV file holding data at data.bitsPerSample (8 or 16). Narrowing to 8 bits
// rounds to the nearest step.
[[nodiscard]] std::vector<uint8_t> EncodeWav(const WavData& data);
// A failure to write throws a ContentError naming the file.
void WriteWavFile(const std::string& path, const WavData& data);

}  // namespace engine
