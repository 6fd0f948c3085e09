#pragma once
// The one reading of a content file's JSON text: too deep a nesting and broken JSON are bad content
// naming the file.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Throws ContentError naming contentPath.
[[nodiscard]] nlohmann::json ParseContentJson(const std::string& contentPath, const std::string& text);

}  // namespace engine
