#pragma once
// The failure of loading bad content: names the file, the object path and the field, and says
// what was expected, so a designer can fix it without reading code.

#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string objectPath, std::string field, std::string problem);

    [[nodiscard]] const std::string& File() const { return file; }
    [[nodiscard]] const std::string& ObjectPath() const { return objectPath; }
    [[nodiscard]] const std::string& Field() const { return field; }
    [[nodiscard]] const std::string& Problem() const { return problem; }

    // The description without the file ("object 'A', field 'b': problem"), for enclosing errors.
    [[nodiscard]] std::string WithoutFile() const;

    // The same error seen from an enclosing file or object (nested templates).
    [[nodiscard]] ContentError WithFile(const std::string& outerFile) const;

private:
    static std::string Describe(const std::string& file, const std::string& objectPath, const std::string& field,
                                const std::string& problem);
    std::string file;
    std::string objectPath;
    std::string field;
    std::string problem;
};

}  // namespace engine
