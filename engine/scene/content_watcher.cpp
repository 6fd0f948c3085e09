/*
 * Finds saved files by comparing directory walks: the constructor stores a first map of relative
 * path to stamp, and each Changed call walks again, compares and replaces that map.
 */
#include "engine/scene/content_watcher.h"

#include <utility>

namespace engine {
namespace fs = std::filesystem;

// Look reads root, so root must stay declared before stamps in the class.
ContentWatcher::ContentWatcher(std::string folder) : root(std::move(folder)), stamps(Look()) {}

std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Look() const {
    std::map<std::string, Stamp> seen;
    std::error_code error;
    const fs::path base(root);
    // A walk error ends the loop without throwing; files not reached are absent from the map, so
    // they count as added once a later look finds them.
    for (auto it = fs::recursive_directory_iterator(base, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code statError;
        if (!it->is_regular_file(statError)) {
            continue;
        }
        Stamp stamp{it->last_write_time(statError), it->file_size(statError)};
        if (statError) {
            continue;  // saved at this very moment: the next look sees it whole
        }
        seen.emplace(it->path().lexically_relative(base).generic_string(), stamp);
    }
    return seen;
}

std::vector<std::string> ContentWatcher::Changed() {
    std::map<std::string, Stamp> now = Look();
    std::vector<std::string> changed;
    for (const auto& [path, stamp] : now) {
        const auto before = stamps.find(path);
        if (before == stamps.end() || !(before->second == stamp)) {
            changed.push_back(path);
        }
    }
    stamps = std::move(now);
    return changed;
}

}  // namespace engine
