#pragma once
// An offscreen window with the GLES renderer for the rendering benchmarks (SDL's offscreen driver
// unless another is set, so no display is needed). The renderer is null, with the error, when
// none can be made.

#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/renderer.h"

namespace bench {

struct OffscreenContext {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::string error;
};

inline OffscreenContext OpenOffscreen(const char* title, int width, int height) {
    OffscreenContext context;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    context.window =
        engine::Window::Create(engine::WindowOptions{title, width, height, false, true}, context.error);
    if (context.window != nullptr) {
        context.renderer = engine::CreateGlesRenderer(context.error);
    }
    return context;
}

}  // namespace bench
