#include "app/content_reload.h"

#include <algorithm>

#include <exception>

#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/content_watcher.h"

namespace sizeshift {
namespace {

constexpr auto LookEvery = std::chrono::milliseconds(250);

bool IsText(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0; }

// Obstacle and other shared templates before the levels and assets that use them, so a level
// is checked against the templates saved with it.
int Order(const std::string& path) { return path.starts_with("templates/") ? 0 : 1; }

}  // namespace

ContentReload::ContentReload(std::string contentRoot, ContentReloadHooks reloadHooks)
    : watcher(std::make_unique<engine::ContentWatcher>(std::move(contentRoot))),
      hooks(std::move(reloadHooks)),
      nextLook(std::chrono::steady_clock::now() + LookEvery) {}

ContentReload::~ContentReload() = default;

void ContentReload::Poll() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextLook) {
        return;
    }
    nextLook = now + LookEvery;
    std::vector<std::string> changed = watcher->Changed();
    if (changed.empty()) {
        return;
    }
    std::stable_sort(changed.begin(), changed.end(),
                     [](const std::string& a, const std::string& b) { return Order(a) < Order(b); });
    std::vector<std::string> reloaded;
    for (const std::string& path : changed) {
        try {
            if (IsText(path) || engine::AssetDatabase::Reload(path)) {
                reloaded.push_back(path);
            }
        } catch (const std::exception& error) {  // a content error, or a file that vanished while read
            engine::Log::Error(std::string("Live reload: ") + error.what() + "; the game keeps the last good content");
            if (hooks.failed) {
                hooks.failed(error.what());
            }
            return;
        }
    }
    if (reloaded.empty()) {
        return;  // nothing the game has loaded
    }
    std::string list;
    for (const std::string& path : reloaded) {
        list += (list.empty() ? "" : ", ") + path;
    }
    engine::Log::Info("Live reload: " + list);
    if (hooks.reloaded) {
        hooks.reloaded(reloaded);
    }
}

}  // namespace sizeshift
