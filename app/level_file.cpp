/*
 * Turns a level file name from the command line into the forward-slash path, relative to the
 * content root, that content is loaded by. The checks run from cheap to costly: the name's ending,
 * then the file itself, then its place under the content root. Each refusal fills error with a
 * full sentence for the user and returns nothing.
 */
#include "app/level_file.h"

#include <filesystem>
#include <string_view>

#include "engine/scene/assets.h"

namespace sizeshift {
namespace {

namespace fs = std::filesystem;

bool EndsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace

std::optional<std::string> LevelFileContentPath(const std::string& file, std::string& error) {
    const std::string shown = "--level-file '" + file + "'";
    if (!EndsWith(file, ".template.json") && !EndsWith(file, ".asset.json")) {
        error = shown + " is not a level file (a .template.json or .asset.json)";
        return std::nullopt;
    }
    // The overloads with an error code report file system trouble through it, so that it becomes a
    // message instead of an exception.
    std::error_code failure;
    const fs::file_status status = fs::status(file, failure);
    if (failure || !fs::is_regular_file(status)) {
        error = shown + " cannot be read: " + (failure ? failure.message() : "not a regular file");
        return std::nullopt;
    }
    // Both paths are made absolute and freed of links and ".." parts, because the comparison below
    // is purely textual.
    const fs::path level = fs::weakly_canonical(fs::absolute(file, failure), failure);
    const fs::path root = fs::weakly_canonical(fs::absolute(engine::AssetDatabase::ContentRoot(), failure), failure);
    if (failure) {
        error = shown + " cannot be resolved: " + failure.message();
        return std::nullopt;
    }
    // With the root at /g/content, /g/content/levels/a.template.json gives levels/a.template.json,
    // while /g/other/a.template.json gives a path that begins with "..". An empty result means
    // that no relative path exists.
    const fs::path relative = level.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
        error = shown + " lies outside the content folder " + root.string() +
                ": copy it into content/levels (or point SIZESHIFT_CONTENT at a copy of content/ that holds it)";
        return std::nullopt;
    }
    return relative.generic_string();
}

}  // namespace sizeshift
