#pragma once
// A quick check that a text is JSON the JSON library would read, without building anything: a
// content file can be refused at load and parsed only when it is used.

#include <string_view>

namespace engine {

// True only for a text the JSON library certainly parses (one value, RFC 8259, UTF-8, finite
// numbers). False for bad JSON and for what this check does not decide (a byte-order mark, escaped
// surrogates, a number out of range): parse those to know.
[[nodiscard]] bool IsPlainlyGoodJson(std::string_view text);

}  // namespace engine
