// Bytes as a preference store file. Inputs starting with 'B' are a body only: the header with the
// right length, entry count and checksum is made here, so mutations reach the entry parser instead
// of stopping at the checksum. Whatever parses must format and parse back to the same entries.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/preference_file.h"

namespace {

bool SameValue(const engine::PreferenceStore::Value& a, const engine::PreferenceStore::Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(y) ||
               (std::isnan(*x) && std::isnan(y));
    }
    return a == b;
}

bool SameEntries(const engine::PreferenceEntries& a, const engine::PreferenceEntries& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
        if (x->first != y->first || !SameValue(x->second, y->second)) {
            return false;
        }
    }
    return true;
}

// The header a writer would put before this body (CRC-32 as in zlib).
std::string WithHeader(std::string_view body) {
    size_t entries = 0;
    for (char ch : body) {
        entries += ch == '\n' ? 1 : 0;
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : body) {
        crc ^= static_cast<unsigned char>(ch);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    crc ^= 0xFFFFFFFFu;
    char header[96];
    std::snprintf(header, sizeof header, "sizeshift-prefs 1 %zu %zu %08x\n", entries, body.size(),
                  static_cast<unsigned>(crc));
    return std::string(header) + std::string(body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string framed;
    if (!bytes.empty() && bytes.front() == 'B') {
        framed = WithHeader(bytes.substr(1));
        bytes = framed;
    }
    const engine::PreferenceParseResult parsed = engine::ParsePreferenceFile(bytes);
    if (parsed.error) {
        if (!parsed.entries.empty()) {
            std::fprintf(stderr, "a failed parse kept %zu entries\n", parsed.entries.size());
            std::abort();
        }
        return 0;
    }
    const engine::PreferenceParseResult again =
        engine::ParsePreferenceFile(engine::FormatPreferenceFile(parsed.entries));
    if (again.error || !SameEntries(parsed.entries, again.entries)) {
        std::fprintf(stderr, "formatting the parsed entries does not read back: %s\n",
                     again.error ? again.error->c_str() : "different entries");
        std::abort();
    }
    return 0;
}
