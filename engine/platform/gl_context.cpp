/*
 * Creates and owns an SDL OpenGL ES context and refuses one that is not version 3.
 * RequestAttributes comes first, then the window, then Create, which returns a context already
 * current on the calling thread. The window is borrowed and must outlive the object, since
 * swapping and destruction still use it.
 */
#include "engine/platform/gl_context.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "engine/core/library_pin.h"

namespace engine {

void GlContext::RequestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// The context must be current, or glGetString has nothing to report. Null is replaced with an
// empty text because a std::string cannot be assigned from a null pointer.
GlContext::GlContext(SDL_Window* sdlWindow, void* glContext) : window(sdlWindow), context(glContext) {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    version = v != nullptr ? v : "";
    rendererName = r != nullptr ? r : "";
}

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, std::string& error) {
    if (window == nullptr) {
        error = "no window for the GL context";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        error = std::string("cannot make the GL context current: ") + SDL_GetError();
        // No GlContext owns the context yet, so it is deleted by hand; the error text is taken
        // first, before another SDL call can change it.
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    KeepGlDriverMapped();
    std::unique_ptr<GlContext> created(new GlContext(window, context));
    // A prefix test: "OpenGL ES 3.2 Mesa" passes, "OpenGL ES 2.0" does not. On refusal the
    // unique_ptr destroys the context.
    if (created->version.rfind("OpenGL ES 3", 0) != 0) {
        error = "the context is not OpenGL ES 3 (" + created->version + ")";
        return nullptr;
    }
    return created;
}

GlContext::~GlContext() {
    if (context != nullptr) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    }
}

bool GlContext::MakeCurrent() {
    return SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)) == 0;
}

bool GlContext::SetSwapInterval(int interval) {
    // SDL applies the interval to the current context, so this one must be current when it is
    // called.
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void GlContext::SwapBuffers() {
    SDL_GL_SwapWindow(window);
}

}  // namespace engine
