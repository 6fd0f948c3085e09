#pragma once
// One offscreen GLES 3.0 context per test program (SDL's offscreen driver, no display needed), and
// the UI as it stands drawn into an image of the screen's size. With SIZESHIFT_RENDER_DUMP set to
// a folder, each image is also written there as a PNG for a person to look at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/color.h"
#include "engine/platform/screen.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_renderer.h"

namespace offscreen {

struct Gl {
    std::string reason;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<engine::Renderer> renderer;

    Gl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            reason = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("offscreen", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
        if (window == nullptr) {
            reason = std::string("window: ") + SDL_GetError();
            return;
        }
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            reason = std::string("context: ") + SDL_GetError();
            return;
        }
        renderer = engine::CreateGlesRenderer(reason);
    }

    static Gl& Get() {
        static Gl gl;
        return gl;
    }
};

inline engine::Image Screenshot(const std::string& name) {
    engine::Renderer& renderer = *Gl::Get().renderer;
    engine::RenderTexture target(engine::Screen::Width(), engine::Screen::Height(), 24);
    renderer.Clear(engine::Color(0, 0, 0, 1), &target);
    engine::SpriteBatch batch;
    engine::ui::UiRenderer::BuildFrame(batch);
    renderer.DrawSprites(batch, &target);
    engine::Image image;
    EXPECT_TRUE(renderer.ReadPixels(&target, image));
    if (const char* folder = std::getenv("SIZESHIFT_RENDER_DUMP")) {
        std::string error;
        engine::SavePng(image, std::string(folder) + "/" + name + ".png", error);
    }
    return image;
}

// The share of the pixels in a rectangle of the screen that lie within tolerance of the colour.
inline float ShareNear(const engine::Image& image, const engine::Rect& bounds, engine::Color colour,
                       float tolerance = 0.12f) {
    int count = 0;
    int total = 0;
    for (int y = std::max(0, static_cast<int>(bounds.y));
         y < std::min(image.height, static_cast<int>(bounds.y + bounds.height)); ++y) {
        for (int x = std::max(0, static_cast<int>(bounds.x));
             x < std::min(image.width, static_cast<int>(bounds.x + bounds.width)); ++x) {
            ++total;
            const engine::Color c = image.GetPixel(x, y);
            if (std::abs(c.r - colour.r) < tolerance && std::abs(c.g - colour.g) < tolerance &&
                std::abs(c.b - colour.b) < tolerance) {
                ++count;
            }
        }
    }
    return total > 0 ? static_cast<float>(count) / static_cast<float>(total) : 0.0f;
}

inline engine::Rect BoundsOf(engine::GameObject& object) {
    return dynamic_cast<engine::ui::RectTransform&>(object.GetTransform()).WorldBounds();
}

}  // namespace offscreen
