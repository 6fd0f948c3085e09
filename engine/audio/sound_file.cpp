/*
 * Loads a sound file whole into memory and decodes it to 16-bit samples. ReadSoundFile looks at
 * the first four bytes to pick between stb_vorbis and the WAV reader, and both paths return the
 * same WavData or throw a ContentError.
 */
#include "engine/audio/sound_file.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/core/content_error.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

bool IsOggStream(std::span<const uint8_t> bytes) {
    // The size is tested first, so input shorter than four bytes is never indexed.
    return bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S';
}

WavData ReadOggVorbis(std::span<const uint8_t> bytes, const std::string& fileName) {
    // stb_vorbis takes the length as an int, which a larger size would not fit.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw ContentError(fileName, "", "", "the Ogg Vorbis stream is too large");
    }
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                                &sampleRate, &decoded);
    if (frames < 0 || decoded == nullptr) {
        // Freeing a null pointer does nothing, so one call serves both failure cases.
        std::free(decoded);
        throw ContentError(fileName, "", "", "not a readable Ogg Vorbis stream");
    }
    WavData data;
    data.sampleRate = sampleRate;
    data.channels = channels;
    // The decoder counts frames per channel: 1000 stereo frames are 2000 interleaved samples.
    data.samples.assign(decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // The samples are copied by now; freeing the decoder's buffer before the checks below means
    // their throws cannot leak it.
    std::free(decoded);
    if (channels != 1 && channels != 2) {
        throw ContentError(fileName, "", "", "an Ogg Vorbis sound of " + std::to_string(channels) +
                                                 " channels; 1 or 2 are supported");
    }
    if (sampleRate <= 0 || frames == 0) {
        throw ContentError(fileName, "", "", "an Ogg Vorbis sound without samples");
    }
    return data;
}

WavData ReadSoundFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ContentError(path, "", "", "the sound file cannot be opened");
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw ContentError(path, "", "", "the sound file cannot be read");
    }
    return IsOggStream(bytes) ? ReadOggVorbis(bytes, path) : ReadWav(bytes, path);
}

}  // namespace engine
