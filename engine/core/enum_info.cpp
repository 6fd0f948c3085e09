/*
 * Splits a comma-separated list into names, trimming spaces and newlines and dropping empty
 * pieces. The names are views into the given text, which must outlive them.
 */
#include "engine/core/enum_info.h"

namespace engine::detail {

std::vector<std::string_view> SplitEnumNames(std::string_view text) {
    std::vector<std::string_view> names;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view name = text.substr(start, end - start);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\n')) {
            name.remove_prefix(1);
        }
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) {
            name.remove_suffix(1);
        }
        if (!name.empty()) {
            names.push_back(name);
        }
        // After the last piece this is size + 1, which ends the loop.
        start = end + 1;
    }
    return names;
}

}  // namespace engine::detail
