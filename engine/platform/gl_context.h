#pragma once
// The OpenGL ES 3.0 context of a window (SDL with EGL). Under SDL_VIDEODRIVER=offscreen the
// context is real (Mesa through EGL) and needs no display.

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GlContext {
public:
    // Asks SDL for a GLES 3.0 context with a 24-bit depth buffer; call before creating the window.
    static void RequestAttributes();
    // Makes a context for the window current; null with a reason when it cannot.
    static std::unique_ptr<GlContext> Create(SDL_Window* window, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool MakeCurrent();
    // 0 turns vsync off (the main loop paces frames), 1 on.
    bool SetSwapInterval(int interval);
    void SwapBuffers();
    // "OpenGL ES 3.2 Mesa ..." and "llvmpipe (...)".
    [[nodiscard]] const std::string& Version() const { return version; }
    [[nodiscard]] const std::string& RendererName() const { return rendererName; }

private:
    GlContext(SDL_Window* window, void* context);
    SDL_Window* window;
    void* context;
    std::string version;
    std::string rendererName;
};

}  // namespace engine
