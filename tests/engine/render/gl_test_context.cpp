/*
 * Sets up a hidden SDL window with a GLES context and renderer once per test program, and offers
 * helpers to draw a frame into an image and dump it. The setup runs inside a function-local static
 * on first use, and all accessors read that one object, so a failed setup is not tried again.
 * GetRenderer dereferences the stored pointer, so a test has to pass SIZESHIFT_REQUIRE_GL before
 * it draws.
 */
#include "tests/engine/render/gl_test_context.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/render/texture.h"

namespace engine::testing {
namespace {

struct Context {
    bool available = false;
    std::string reason;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::unique_ptr<Renderer> renderer;

    Context() {
        // Has to come before SDL_Init, which picks the video driver; the 1 replaces any value
        // already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            reason = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        // SDL applies these attributes while creating the window and the context, so they are set
        // before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("render tests", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
        if (window == nullptr) {
            reason = std::string("window: ") + SDL_GetError();
            return;
        }
        gl = SDL_GL_CreateContext(window);
        if (gl == nullptr) {
            reason = std::string("context: ") + SDL_GetError();
            return;
        }
        renderer = CreateGlesRenderer(reason);
        if (renderer == nullptr) {
            return;
        }
        renderer->SetScreenSize(64, 64);
        available = true;
    }
};

Context& Get() {
    static Context context;
    return context;
}

}  // namespace

bool GlTestContext::Available() {
    return Get().available;
}

const std::string& GlTestContext::Reason() {
    return Get().reason;
}

Renderer& GlTestContext::GetRenderer() {
    return *Get().renderer;
}

Image RenderToImage(const FrameDescription& frame, int width, int height) {
    // The result is dropped: the call makes the context exist before the render texture is
    // constructed.
    GlTestContext::Available();
    RenderTexture target(width, height, 24);
    Renderer& renderer = GlTestContext::GetRenderer();
    renderer.Render(frame, &target);
    Image image;
    renderer.ReadPixels(&target, image);
    return image;
}

void DumpImage(const Image& image, const std::string& name) {
    if (const char* folder = std::getenv("SIZESHIFT_RENDER_DUMP")) {
        std::string error;
        SavePng(image, std::string(folder) + "/" + name + ".png", error);
    }
}

}  // namespace engine::testing
