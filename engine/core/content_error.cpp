/*
 * Builds the message of a content failure from its parts, leaving out empty ones, and keeps the
 * parts so that the error can be described again or wrapped.
 */
#include "engine/core/content_error.h"

namespace engine {

// The base class is initialised first, so Describe reads the parameters before the moves below
// empty them.
ContentError::ContentError(std::string file, std::string objectPath, std::string field, std::string problem)
    : std::runtime_error(Describe(file, objectPath, field, problem)),
      file(std::move(file)),
      objectPath(std::move(objectPath)),
      field(std::move(field)),
      problem(std::move(problem)) {}

std::string ContentError::Describe(const std::string& file, const std::string& objectPath, const std::string& field,
                                   const std::string& problem) {
    // With all parts given the result reads "level: object 'Door', field 'speed': expected a
    // number".
    std::string text = file.empty() ? std::string("content") : file;
    if (!objectPath.empty()) {
        text += ": object '" + objectPath + "'";
    }
    if (!field.empty()) {
        text += (objectPath.empty() ? ": field '" : ", field '") + field + "'";
    }
    text += ": " + problem;
    return text;
}

std::string ContentError::WithoutFile() const {
    std::string text;
    if (!objectPath.empty()) {
        text += "object '" + objectPath + "'";
    }
    if (!field.empty()) {
        text += (text.empty() ? "field '" : ", field '") + field + "'";
    }
    return text.empty() ? problem : text + ": " + problem;
}

ContentError ContentError::WithFile(const std::string& outerFile) const {
    // The outer file takes the file's place and the inner one moves into the problem text, so
    // repeated wrapping lists the files from the inside out.
    return ContentError(outerFile, objectPath, field, problem + " (in " + file + ")");
}

}  // namespace engine
