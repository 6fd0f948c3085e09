// Bytes as a WAV file. Bad files fail with a ContentError only; a file that reads must encode and
// read back to the same samples.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/audio/wav_file.h"
#include "engine/core/content_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::WavData wav;
    try {
        wav = engine::ReadWav(std::span<const uint8_t>(data, size), "fuzz.wav");
    } catch (const engine::ContentError&) {
        return 0;
    }
    try {
        const engine::WavData again = engine::ReadWav(engine::EncodeWav(wav), "again.wav");
        if (again.sampleRate != wav.sampleRate || again.channels != wav.channels ||
            again.bitsPerSample != wav.bitsPerSample || again.samples != wav.samples) {
            std::fprintf(stderr, "a read file does not encode back to the same sound\n");
            std::abort();
        }
    } catch (const engine::ContentError& error) {
        std::fprintf(stderr, "a read file encodes to one that does not read: %s\n", error.what());
        std::abort();
    }
    return 0;
}
