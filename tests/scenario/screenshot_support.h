#pragma once
// The main scene drawn for real into an offscreen phone-sized window (SDL's offscreen driver through
// EGL, no display needed), on top of the road fixture's headless game, and measurements of the
// frames read back. SIZESHIFT_RENDER_DUMP names a folder for the PNGs of the frames taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "tests/scenario/road_fixture.h"

namespace screenshot_support {

// Pixels of an image, inclusive-exclusive, clipped to the image when measured.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    [[nodiscard]] int Width() const { return x1 - x0; }
    [[nodiscard]] int Height() const { return y1 - y0; }
    [[nodiscard]] PixelRect ClippedTo(const engine::Image& image) const {
        return {std::max(x0, 0), std::max(y0, 0), std::min(x1, image.width), std::min(y1, image.height)};
    }
};

inline PixelRect Whole(const engine::Image& image) {
    return {0, 0, image.width, image.height};
}

inline float Luminance(engine::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

inline bool Near(engine::Color a, engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

template <class Visit>
void ForEachPixel(const engine::Image& image, const PixelRect& rect, Visit visit) {
    const PixelRect r = rect.ClippedTo(image);
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            visit(x, y, image.GetPixel(x, y));
        }
    }
}

// The share of the rectangle's pixels for which the test holds; 0 for an empty rectangle.
template <class Test>
float Share(const engine::Image& image, const PixelRect& rect, Test test) {
    int hits = 0;
    int total = 0;
    ForEachPixel(image, rect, [&](int, int, engine::Color c) {
        ++total;
        hits += test(c) ? 1 : 0;
    });
    return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

inline float ShareNear(const engine::Image& image, const PixelRect& rect, engine::Color colour,
                       float tolerance = 0.1f) {
    return Share(image, rect, [&](engine::Color c) { return Near(c, colour, tolerance); });
}

inline float MeanLuminance(const engine::Image& image, const PixelRect& rect) {
    double sum = 0.0;
    int total = 0;
    ForEachPixel(image, rect, [&](int, int, engine::Color c) {
        sum += Luminance(c);
        ++total;
    });
    return total > 0 ? static_cast<float>(sum / total) : 0.0f;
}

// Colours told apart at 4 bits a channel, so that one flat colour and its dithering read as one.
inline int DistinctColours(const engine::Image& image, const PixelRect& rect) {
    std::set<int> seen;
    ForEachPixel(image, rect, [&](int, int, engine::Color c) {
        auto level = [](float v) { return std::clamp(static_cast<int>(v * 15.0f + 0.5f), 0, 15); };
        seen.insert(level(c.r) << 8 | level(c.g) << 4 | level(c.b));
    });
    return static_cast<int>(seen.size());
}

// The mean over the rectangle of the largest channel difference between the two images.
inline float MeanDifference(const engine::Image& a, const engine::Image& b, const PixelRect& rect) {
    double sum = 0.0;
    int total = 0;
    ForEachPixel(a, rect, [&](int x, int y, engine::Color c) {
        const engine::Color d = b.GetPixel(x, y);
        sum += std::max({std::abs(c.r - d.r), std::abs(c.g - d.g), std::abs(c.b - d.b)});
        ++total;
    });
    return total > 0 ? static_cast<float>(sum / total) : 0.0f;
}

// The first side x side block, starting on every fourth pixel (so any such area of side + 3 is
// found), whose pixels are all of a middle grey (no channel apart from the others by more than the
// tolerance, neither near black nor near white) and all within the tolerance of its first pixel:
// what an untextured stand-in box looks like. Width 0 when there is none.
inline PixelRect UniformGreyBlock(const engine::Image& image, int side, float tolerance = 0.03f) {
    auto grey = [&](engine::Color c) {
        const float luminance = Luminance(c);
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < tolerance && luminance > 0.1f &&
               luminance < 0.9f;
    };
    for (int y0 = 0; y0 + side <= image.height; y0 += 4) {
        for (int x0 = 0; x0 + side <= image.width; x0 += 4) {
            const engine::Color first = image.GetPixel(x0, y0);
            bool uniform = grey(first);
            for (int y = y0; uniform && y < y0 + side; ++y) {
                for (int x = x0; uniform && x < x0 + side; ++x) {
                    const engine::Color c = image.GetPixel(x, y);
                    uniform = grey(c) && Near(c, first, tolerance);
                }
            }
            if (uniform) {
                return {x0, y0, x0 + side, y0 + side};
            }
        }
    }
    return {};
}

inline std::string Describe(const PixelRect& r) {
    std::ostringstream out;
    out << "(" << r.x0 << ", " << r.y0 << ") to (" << r.x1 << ", " << r.y1 << ")";
    return out.str();
}

// Opens an offscreen window of the size with the GLES renderer; the reason when none opens.
inline std::string OpenOffscreenWindow(int width, int height, std::unique_ptr<engine::Window>& window,
                                       std::unique_ptr<engine::Renderer>& renderer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string reason;
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    window = engine::Window::Create(options, reason);
    if (window) {
        renderer = engine::CreateGlesRenderer(reason);
    }
    if (!window || !renderer) {
        return reason.empty() ? std::string("unknown") : reason;
    }
    engine::Application::SetHeadless(false);
    return {};
}

inline void CloseOffscreenWindow(std::unique_ptr<engine::Window>& window,
                                 std::unique_ptr<engine::Renderer>& renderer) {
    engine::SceneManager::Reset("Test");
    engine::Renderer::SetActive(nullptr);
    renderer.reset();
    window.reset();
}

// One frame as the executable runs it in a window: events, the frame, the swap.
template <class RunFrame>
void DrawnFrame(engine::Window& window, engine::Renderer& renderer, RunFrame&& run) {
    window.PumpEvents();
    renderer.SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
    run();
    window.SwapBuffers();
}

// The road fixture's game drawn at 540 x 960. Until a frame is taken the game runs on the null
// renderer, which is much faster on a software rasteriser; LoadDrawn loads the scene with the real
// renderer active, so that what is set up on the first frame (post-processing) is set up on it. The
// skin previews are photographed when first shown, so a test of the shop opens it with the real
// renderer active. The post-processing is off unless the test turns it on before loading.
class ScreenshotTest : public road_testing::RoadTest {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    void SetUp() override {
        RoadTest::SetUp();
        setenv("SIZESHIFT_POSTPROCESSING", "off", 1);
        const std::string reason = OpenOffscreenWindow(Width, Height, window, renderer);
        if (!reason.empty()) {
            GTEST_SKIP() << "no offscreen GLES 3 context: " << reason;
        }
    }
    void TearDown() override {
        CloseOffscreenWindow(window, renderer);
        unsetenv("SIZESHIFT_POSTPROCESSING");
        RoadTest::TearDown();
    }
    void RunFrame() override {
        DrawnFrame(*window, *renderer, [this] { engine::Frame::Run(frameDelta); });
    }

    // The main scene with the level the saved progress names, as a launch of the game shows it.
    void LoadDrawn() {
        engine::Renderer::SetActive(renderer.get());
        engine::SceneManager::LoadNow("scenes/main.scene.json");
        Step(2);
        engine::Renderer::SetActive(nullptr);
    }

    // Draws a few frames for real and returns the last as the player sees it, written to the dump
    // folder when one is named.
    engine::Image Screenshot(const std::string& name) {
        engine::Renderer::SetActive(renderer.get());
        Step(3);
        engine::Image image;
        EXPECT_TRUE(renderer->ReadPixels(nullptr, image));
        EXPECT_EQ(image.width, Width);
        EXPECT_EQ(image.height, Height);
        if (const char* folder = std::getenv("SIZESHIFT_RENDER_DUMP")) {
            std::string error;
            EXPECT_TRUE(engine::SavePng(image, std::string(folder) + "/" + name + ".png", error)) << error;
        }
        return image;
    }

    // Frames that advance no game time, so that two shots show the same moment.
    void Freeze() { frameDelta = 0.0f; }

    // The UI object's rectangle on the screen.
    PixelRect ScreenRect(const std::string& path) {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        auto* rect =
            object != nullptr ? dynamic_cast<engine::ui::RectTransform*>(&object->GetTransform()) : nullptr;
        EXPECT_NE(rect, nullptr) << path;
        if (rect == nullptr) {
            return {};
        }
        const engine::Rect b = rect->WorldBounds();
        return {static_cast<int>(std::lround(b.x)), static_cast<int>(std::lround(b.y)),
                static_cast<int>(std::lround(b.x + b.width)), static_cast<int>(std::lround(b.y + b.height))};
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    float frameDelta = Frame;
};

}  // namespace screenshot_support
