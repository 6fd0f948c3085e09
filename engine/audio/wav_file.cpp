/*
 * Converts between WAV bytes and WavData. ReadWav checks the RIFF header, then walks the chunks,
 * handing 'fmt ' to ReadFormat and 'data' to ReadSamples, which relies on the format already
 * checked. EncodeWav goes the other way and writes a fixed 44-byte header followed by the samples.
 * The file functions wrap these two. Unsuitable content is reported through Fail as a
 * ContentError, while EncodeWav answers unsuitable arguments with std::invalid_argument.
 */
#include "engine/audio/wav_file.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/content_error.h"
#include "engine/core/file_read.h"

namespace engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr int MinSampleRate = 1000;
constexpr int MaxSampleRate = 192000;

[[noreturn]] void Fail(const std::string& fileName, const std::string& problem) {
    throw ContentError(fileName, "", "", problem);
}

// Reads little-endian, low byte first: the bytes 34 12 (hex) give 0x1234. There is no bounds check
// here or in U32, IdIs and IdText; callers make sure the bytes exist.
uint16_t U16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t U32(std::span<const uint8_t> bytes, size_t at) {
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

bool IdIs(std::span<const uint8_t> bytes, size_t at, const char* id) {
    return bytes[at] == id[0] && bytes[at + 1] == id[1] && bytes[at + 2] == id[2] && bytes[at + 3] == id[3];
}

// Bytes outside printable ASCII become '?', which keeps a damaged id readable in an error message.
std::string IdText(std::span<const uint8_t> bytes, size_t at) {
    std::string id;
    for (size_t i = 0; i < 4; ++i) {
        const char c = static_cast<char>(bytes[at + i]);
        id += (c >= 32 && c < 127) ? c : '?';
    }
    return id;
}

// The checked content of a 'fmt ' chunk. Once ReadFormat returns it, blockAlign is 1, 2 or 4, the
// bytes of one frame across all channels.
struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

Format ReadFormat(std::span<const uint8_t> chunk, const std::string& fileName) {
    // The fields read below end at byte 15, so 16 bytes cover them all.
    if (chunk.size() < 16) {
        Fail(fileName,
             "the 'fmt ' chunk has " + std::to_string(chunk.size()) + " bytes, at least 16 expected");
    }
    uint16_t tag = U16(chunk, 0);
    if (tag == FormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (chunk.size() < 40) {
            Fail(fileName,
                 "the extensible 'fmt ' chunk has " + std::to_string(chunk.size()) + " bytes, 40 expected");
        }
        tag = U16(chunk, 24);
    }
    if (tag != FormatPcm) {
        Fail(fileName, "sample format " + std::to_string(tag) + " is not supported, only PCM (1)");
    }
    Format format;
    format.channels = U16(chunk, 2);
    const uint32_t rate = U32(chunk, 4);
    const uint32_t byteRate = U32(chunk, 8);
    format.blockAlign = U16(chunk, 12);
    format.bitsPerSample = U16(chunk, 14);
    if (format.channels != 1 && format.channels != 2) {
        Fail(fileName, std::to_string(format.channels) + " channels are not supported, only 1 or 2");
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        Fail(fileName,
             std::to_string(format.bitsPerSample) + " bits per sample are not supported, only 8 or 16");
    }
    if (rate < MinSampleRate || rate > MaxSampleRate) {
        Fail(fileName, "sample rate " + std::to_string(rate) + " Hz is outside " +
                           std::to_string(MinSampleRate) + " to " + std::to_string(MaxSampleRate));
    }
    format.sampleRate = static_cast<int>(rate);
    // 16-bit stereo gives 2 * 16 / 8 = 4 bytes per frame.
    const int expectedAlign = format.channels * format.bitsPerSample / 8;
    if (format.blockAlign != expectedAlign) {
        Fail(fileName, "block align is " + std::to_string(format.blockAlign) + ", " +
                           std::to_string(expectedAlign) + " expected for this format");
    }
    // The header's byte rate must follow from its other fields: 44100 Hz at 4 bytes per frame has
    // to say 176400.
    const uint64_t expectedByteRate = static_cast<uint64_t>(rate) * static_cast<uint64_t>(expectedAlign);
    if (byteRate != expectedByteRate) {
        Fail(fileName, "byte rate is " + std::to_string(byteRate) + ", " + std::to_string(expectedByteRate) +
                           " expected for this format");
    }
    return format;
}

std::vector<int16_t> ReadSamples(std::span<const uint8_t> chunk, const Format& format,
                                 const std::string& fileName) {
    if (chunk.empty()) {
        Fail(fileName, "the 'data' chunk holds no samples");
    }
    // The block align is never zero here, because ReadFormat has matched it to the channels and
    // bits.
    if (chunk.size() % static_cast<size_t>(format.blockAlign) != 0) {
        Fail(fileName, "the 'data' chunk has " + std::to_string(chunk.size()) +
                           " bytes, not a whole number of sample frames of " +
                           std::to_string(format.blockAlign) + " bytes");
    }
    std::vector<int16_t> samples;
    if (format.bitsPerSample == 8) {
        // 8-bit WAV samples are unsigned around 128.
        samples.reserve(chunk.size());
        for (uint8_t byte : chunk) {
            // Centres the byte on zero and scales it to 16 bits: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            samples.push_back(static_cast<int16_t>((static_cast<int>(byte) - 128) * 256));
        }
    } else {
        samples.reserve(chunk.size() / 2);
        // The size is a multiple of a block align of 2 or 4, so a pair of bytes is always
        // complete.
        for (size_t at = 0; at < chunk.size(); at += 2) {
            // The cast restores the sign: 0xFFFF becomes -1.
            samples.push_back(static_cast<int16_t>(U16(chunk, at)));
        }
    }
    return samples;
}

void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutId(std::vector<uint8_t>& out, const char* id) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(id[i]));
    }
}

}  // namespace

WavData ReadWav(std::span<const uint8_t> bytes, const std::string& fileName) {
    // The length test comes first and covers both ids and the size field between them.
    if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) {
        Fail(fileName, "not a WAV file (it does not start with a RIFF 'WAVE' header)");
    }
    // The RIFF size leaves out its own 8-byte header. Adding in 64 bits keeps a size near the
    // 32-bit limit from wrapping round to a small number.
    const uint64_t declared = static_cast<uint64_t>(U32(bytes, 4)) + 8;
    // A writer may add one pad byte after an odd-sized RIFF body.
    if (declared > bytes.size()) {
        Fail(fileName, "truncated: the header declares " + std::to_string(declared) +
                           " bytes but the file has " + std::to_string(bytes.size()));
    }
    // A declared 45 bytes in a file of 46 passes as padding; 44 declared in a file of 46 is
    // refused.
    if (declared < bytes.size() && !(declared % 2 == 1 && declared + 1 == bytes.size())) {
        Fail(fileName, "the header declares " + std::to_string(declared) + " bytes but the file has " +
                           std::to_string(bytes.size()));
    }
    const size_t end = static_cast<size_t>(declared);

    std::optional<Format> format;
    std::optional<std::vector<int16_t>> samples;
    size_t at = 12;
    // Each round handles one chunk: a 4-byte id, a 4-byte size, then the body. Chunks with other
    // ids are stepped over, but their sizes must still fit.
    while (at < end) {
        if (end - at < 8) {
            Fail(fileName, "a chunk header at byte " + std::to_string(at) + " is cut off");
        }
        const std::string id = IdText(bytes, at);
        const uint64_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // Comparing with what remains, rather than adding size to body, leaves no sum to overflow
        // and keeps the subspan below within the file.
        if (size > end - body) {
            Fail(fileName, "the '" + id + "' chunk declares " + std::to_string(size) + " bytes but only " +
                               std::to_string(end - body) + " remain");
        }
        const auto chunk = bytes.subspan(body, static_cast<size_t>(size));
        if (id == "fmt ") {
            if (format) {
                Fail(fileName, "more than one 'fmt ' chunk");
            }
            format = ReadFormat(chunk, fileName);
        } else if (id == "data") {
            // Samples can't be decoded without the bit depth and block align, so the order of the
            // two chunks matters.
            if (!format) {
                Fail(fileName, "the 'data' chunk comes before the 'fmt ' chunk");
            }
            if (samples) {
                Fail(fileName, "more than one 'data' chunk");
            }
            samples = ReadSamples(chunk, *format, fileName);
        }
        // Chunks are padded to an even size; the last one may lack its pad byte.
        at = std::min(end, body + static_cast<size_t>(size) + static_cast<size_t>(size % 2));
    }
    // Both checks wait until the walk is over, since either chunk may be absent from a file whose
    // chunks are otherwise well formed.
    if (!format) {
        Fail(fileName, "no 'fmt ' chunk");
    }
    if (!samples) {
        Fail(fileName, "no 'data' chunk");
    }
    WavData data;
    data.sampleRate = format->sampleRate;
    data.channels = format->channels;
    data.bitsPerSample = format->bitsPerSample;
    data.samples = std::move(*samples);
    return data;
}

WavData ReadWavFile(const std::string& path) {
    // Far beyond the game's longest sound; a larger file is refused unread.
    constexpr std::uintmax_t MaxSoundFileBytes = 256u << 20;
    std::string why;
    const std::optional<std::string> read = ReadRegularFile(path, MaxSoundFileBytes, why);
    if (!read) {
        Fail(path, "the sound file cannot be opened: " + why);
    }
    const std::vector<uint8_t> bytes(read->begin(), read->end());
    return ReadWav(bytes, path);
}

std::vector<uint8_t> EncodeWav(const WavData& data) {
    if (data.channels != 1 && data.channels != 2) {
        throw std::invalid_argument("EncodeWav: 1 or 2 channels expected");
    }
    if (data.bitsPerSample != 8 && data.bitsPerSample != 16) {
        throw std::invalid_argument("EncodeWav: 8 or 16 bits per sample expected");
    }
    if (data.samples.size() % static_cast<size_t>(data.channels) != 0) {
        throw std::invalid_argument("EncodeWav: samples do not fill whole frames");
    }
    // Bytes per frame, worked out as in ReadFormat so that the result passes its check.
    const uint32_t blockAlign = static_cast<uint32_t>(data.channels * data.bitsPerSample / 8);
    const uint32_t dataBytes =
        static_cast<uint32_t>(data.samples.size()) * (static_cast<uint32_t>(data.bitsPerSample) / 8);
    // An odd data size gets one zero byte after it. Three 8-bit mono samples give 3 data bytes and
    // 1 pad byte, so a file of 48 bytes.
    const uint32_t pad = dataBytes % 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes + pad);
    PutId(out, "RIFF");
    // The 44 header bytes less the 8 that the RIFF size does not count, plus data and pad. For the
    // three samples above that is 40, and ReadWav gets back to 48 by adding 8.
    PutU32(out, 36 + dataBytes + pad);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, FormatPcm);
    PutU16(out, static_cast<uint32_t>(data.channels));
    PutU32(out, static_cast<uint32_t>(data.sampleRate));
    PutU32(out, static_cast<uint32_t>(data.sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, static_cast<uint32_t>(data.bitsPerSample));
    PutId(out, "data");
    // The chunk's size leaves out the pad byte; a reader works that out from the odd size.
    PutU32(out, dataBytes);
    for (int16_t sample : data.samples) {
        if (data.bitsPerSample == 8) {
            // Adding half a step before the shift rounds to the nearest one: 200 becomes step 1
            // and is stored as 129. The clamp is for the top end, where 32767 would give step 128
            // and not fit in a byte; it is stored as 255.
            const int step = std::clamp((static_cast<int>(sample) + 128) >> 8, -128, 127);
            out.push_back(static_cast<uint8_t>(step + 128));
        } else {
            PutU16(out, static_cast<uint16_t>(sample));
        }
    }
    if (pad != 0) {
        out.push_back(0);
    }
    return out;
}

void WriteWavFile(const std::string& path, const WavData& data) {
    // Encoding comes before opening, because opening truncates: data that EncodeWav rejects leaves
    // an existing file as it was.
    const std::vector<uint8_t> bytes = EncodeWav(data);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the test after it catches a late write error as
    // well as a failed open or write.
    file.close();
    if (!file) {
        Fail(path, "the sound file cannot be written");
    }
}

}  // namespace engine
