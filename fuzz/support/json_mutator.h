#pragma once
// A structure-aware mutation for targets that read JSON. Byte mutations almost always break the
// syntax, so the loaders behind the parser see few new shapes; this one parses the input and
// changes one value at a time (a value of another type, a removed or copied member, a known word
// as a key or text), and falls back to libFuzzer's own mutations for inputs that do not parse.
//
//   FUZZ_JSON_MUTATOR(fuzzing::ContentWords())   // at file scope of a target: the words it knows

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzzing {

[[nodiscard]] size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned seed,
                                std::span<const std::string_view> words);

// Keys, class and field names and content paths that the content targets know about.
[[nodiscard]] std::span<const std::string_view> ContentWords();

}  // namespace fuzzing

#define FUZZ_JSON_MUTATOR(words)                                                                           \
    extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) { \
        return ::fuzzing::MutateJson(data, size, maxSize, seed, words);                                    \
    }
