#pragma once
// One language column of the localization sheets: its name as the header writes it, and its texts
// by key.

#include <string>
#include <unordered_map>
#include <utility>

namespace Localization::Internal {

class Language {
public:
    using TermMap = std::unordered_map<std::string, std::string>;

    explicit Language(std::string name) : name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const TermMap& Terms() const { return terms; }
    [[nodiscard]] TermMap& Terms() { return terms; }

private:
    std::string name;
    TermMap terms;
};

}  // namespace Localization::Internal
