#pragma once
// The designers' --level-file: a level file named on the command line, as a content path.

#include <optional>
#include <string>

namespace sizeshift {

// The content path of a level file (a level template or a level asset) given as a file name,
// relative to the working folder or absolute. Empty, with the reason, for a file that does not
// exist, is not a level file or lies outside the content folder (its nested templates are
// content paths, so the level must be in the same folder).
std::optional<std::string> LevelFileContentPath(const std::string& file, std::string& error);

}  // namespace sizeshift
