#pragma once
// Live reload for designers (--watch): content files saved while the game runs are read again
// into the loaded assets, and the game is told so it can replay; a broken file keeps the last good
// content and is reported.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ContentWatcher;
}

namespace sizeshift {

struct ContentReloadHooks {
    // Files that reloaded (content paths); text files such as the sheets are listed too.
    std::function<void(const std::vector<std::string>& reloaded)> reloaded;
    // A file that did not reload, with the content error as one line.
    std::function<void(const std::string& error)> failed;
};

class ContentReload {
public:
    ContentReload(std::string contentRoot, ContentReloadHooks hooks);
    ~ContentReload();

    // Called once a frame; looks at the folder a few times a second of real time, so a saved file
    // shows within a second whatever the frame rate.
    void Poll();

private:
    std::unique_ptr<engine::ContentWatcher> watcher;
    ContentReloadHooks hooks;
    std::chrono::steady_clock::time_point nextLook;
};

}  // namespace sizeshift
