#pragma once
// How deep content and saved JSON may nest. The JSON library parses, copies, compares and prints
// recursively, so a file nested tens of thousands deep would end the game on a stack overflow;
// such a file is refused before it is parsed.

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Objects and lists inside one another, counted from the outermost (1). The deepest shipped file
// nests about 20 deep.
inline constexpr int MaxJsonDepth = 256;

// The byte offset of the first '[' or '{' that opens a level deeper than the limit, or nothing.
// Strings are skipped, so brackets inside texts do not count.
[[nodiscard]] std::optional<size_t> FindTooDeepJson(std::string_view text, int limit = MaxJsonDepth);

}  // namespace engine
