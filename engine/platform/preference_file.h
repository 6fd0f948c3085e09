#pragma once
// The on-disk text form of the preference store, apart from the file handling so that it can be
// checked (and fuzzed) from bytes alone.
//
//   sizeshift-prefs 1 <entry count> <body bytes> <crc32 of the body, 8 hex digits>
//   i <key> <decimal int>
//   f <key> <shortest round-trip float>
//   s <key> <value>
//
// Keys and string values are escaped so that neither holds a space, a line break or a control
// byte: "\\", "\s", "\n", "\r", "\t" and "\xHH"; any other byte (UTF-8 included) stands as it is.
// The length and checksum in the header catch a truncated or altered body.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/preference_store.h"

namespace engine {

using PreferenceEntries = std::map<std::string, PreferenceStore::Value, std::less<>>;

struct PreferenceParseResult {
    PreferenceEntries entries;
    // Set when the bytes are not a valid store; says what is wrong and where.
    std::optional<std::string> error;
};

[[nodiscard]] std::string FormatPreferenceFile(const PreferenceEntries& entries);
[[nodiscard]] PreferenceParseResult ParsePreferenceFile(std::string_view bytes);

}  // namespace engine
