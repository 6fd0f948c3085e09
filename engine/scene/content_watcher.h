#pragma once
// Notices files of the content folder that were saved since the last look, for live reload while
// a designer edits. It compares modification times and sizes, so it needs no platform file events
// and costs one directory walk a look.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class ContentWatcher {
public:
    // Takes the first picture of the folder; nothing counts as changed until a file changes after it.
    explicit ContentWatcher(std::string root);

    // The content paths ("levels/level_01.template.json") of files added or changed since the last
    // call, in path order. A file that vanished is left out: the loaded copy stays until it returns.
    [[nodiscard]] std::vector<std::string> Changed();

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Look() const;

    std::string root;
    std::map<std::string, Stamp> stamps;
};

}  // namespace engine
