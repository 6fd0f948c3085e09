#pragma once
// Reads a sound of the content: a PCM WAV file, or an Ogg Vorbis stream (how a package may carry the
// same sound, smaller) told apart by its first bytes, whatever the file is named. Bad input throws a
// ContentError naming the file.

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/wav_file.h"

namespace engine {

// True when the bytes start like an Ogg stream.
[[nodiscard]] bool IsOggStream(std::span<const uint8_t> bytes);
// Decodes a whole Ogg Vorbis stream of one or two channels into 16-bit samples.
[[nodiscard]] WavData ReadOggVorbis(std::span<const uint8_t> bytes, const std::string& fileName);
[[nodiscard]] WavData ReadSoundFile(const std::string& path);

}  // namespace engine
