/*
 * Checks the nesting depth of a content file's text, then parses it, and turns a failure of either
 * step into a ContentError that carries the content path.
 */
#include "engine/scene/content_json.h"

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/core/json_limits.h"

namespace engine {

nlohmann::json ParseContentJson(const std::string& contentPath, const std::string& text) {
    // Works on the raw text before the parser runs, so nothing nested deeper than MaxJsonDepth is
    // built into a tree.
    if (const auto at = FindTooDeepJson(text)) {
        throw ContentError(contentPath, "", "",
                           "objects and lists nest deeper than " + std::to_string(MaxJsonDepth) +
                               " levels (at byte " + std::to_string(*at) + "); flatten the file or split it into templates");
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // parse_error, and out_of_range for a number too large
        throw ContentError(contentPath, "", "", std::string("broken JSON: ") + e.what());
    }
}

}  // namespace engine
