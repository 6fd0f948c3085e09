#include "engine/platform/main_loop.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "engine/platform/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<void()> finish;
    bool shown = false;
};

void BrowserFrame(void* data) {
    auto* loop = static_cast<BrowserLoop*>(data);
    const double start = emscripten_get_now();
    const bool more = loop->frame();
    // The page takes down its loading screen at the first frame and keeps the frame times.
    EM_ASM({ if (Module.recordFrame) Module.recordFrame($0); }, emscripten_get_now() - start);
    if (!loop->shown) {
        loop->shown = true;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
    if (more) {
        return;
    }
    emscripten_cancel_main_loop();
    // The loop ends inside its own callback: keep the functions alive until finish is done.
    std::unique_ptr<BrowserLoop> owned(loop);
    owned->finish();
}

}  // namespace

void MainLoop::Run(std::function<bool()> frame, std::function<void()> finish, bool) {
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish)};
    // Zero frames per second: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(&BrowserFrame, loop, 0, 0);
}

bool MainLoop::ReturnsEarly() {
    return true;
}

#else

void MainLoop::Run(std::function<bool()> frame, std::function<void()> finish, bool paced) {
    auto next = std::chrono::steady_clock::now();
    while (frame()) {
        if (!paced) {
            continue;
        }
        const int rate = Application::TargetFrameRate();
        next += std::chrono::microseconds(rate > 0 ? 1000000 / rate : 0);
        if (next < std::chrono::steady_clock::now() - std::chrono::milliseconds(100)) {
            next = std::chrono::steady_clock::now();  // fell behind: do not rush to catch up
        }
        std::this_thread::sleep_until(next);
    }
    finish();
}

bool MainLoop::ReturnsEarly() {
    return false;
}

#endif

}  // namespace engine
