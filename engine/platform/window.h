#pragma once
// The game window (SDL2): portrait 540 x 960 by default, resizable, high-DPI aware (sizes in
// drawable pixels), with a GLES 3.0 context and vsync off (the main loop paces frames). Under
// SDL_VIDEODRIVER=offscreen it renders without any display.
//
// Each frame: Input::BeginFrame(), then PumpEvents(), which feeds Input (positions in drawable
// pixels with y up; a finger is reported as a touch only, not also as the mouse) and reports
// size changes, quit requests, focus and background pauses. The window keeps Screen's size and
// density and Application's focus, pause and headless flags up to date.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/gl_context.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Size Shift";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
};

// What the last PumpEvents saw.
struct WindowEvents {
    bool quitRequested = false;
    bool resized = false;
    std::optional<bool> focusChanged;  // the new focus
    std::optional<bool> pauseChanged;  // true when the app went to the background
};

class Window {
public:
    // Whether SDL can open a window here (a display, or the offscreen driver); the reason when not.
    static bool DisplayAvailable(std::string* reason = nullptr);
    // Null with a reason when the window or its context cannot be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const WindowEvents& PumpEvents();
    [[nodiscard]] const WindowEvents& LastEvents() const { return events; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested; }
    [[nodiscard]] bool Focused() const { return focused; }
    [[nodiscard]] bool Paused() const { return paused; }

    // Window size in screen points, and the drawable (framebuffer) size in pixels.
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    [[nodiscard]] int DrawableWidth() const;
    [[nodiscard]] int DrawableHeight() const;
    void SetSize(int width, int height);
    void SetTitle(const std::string& title);

    void SwapBuffers();
    [[nodiscard]] GlContext& Context() { return *context; }
    [[nodiscard]] SDL_Window* Native() const { return window; }

private:
    explicit Window(SDL_Window* window);
    void ReportScreen();
    int FingerSlot(long long fingerId, bool create);
    void ReleaseFinger(long long fingerId);
    struct PointMapping;
    void SetPaused(bool value);
    void OnWindowEvent(uint8_t windowEvent);
    void OnPointerEvent(const SDL_Event& event, const PointMapping& mapping);

    SDL_Window* window;
    std::unique_ptr<GlContext> context;
    WindowEvents events;
    bool quitRequested = false;
    bool focused = true;
    bool paused = false;
    bool minimized = false;
    std::vector<long long> fingers;  // slot index is the finger id reported to Input
};

}  // namespace engine
