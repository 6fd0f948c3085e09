/*
 * Opens an SDL window with a GL context, turns SDL's events into input, focus, pause and quit
 * state, and reports the drawable size and density to Screen. Create starts video, opens the
 * window and makes the context; the destructor undoes these in reverse. Each PumpEvents call
 * clears the previous events, builds one coordinate mapping, drains SDL's queue and hands pointer
 * events to Input in pixels with y up. In the browser the page's canvas sets the size, which each
 * pump checks first.
 */
#include "engine/platform/window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

// SDL counts the starts of a subsystem, so each success here must be matched by one
// SDL_QuitSubSystem; a failure needs none.
bool InitVideo(std::string* reason) {
    // A finger must not also arrive as a mouse, and a mouse not as a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason != nullptr) {
            *reason = SDL_GetError();
        }
        return false;
    }
    return true;
}

// SDL numbers the buttons left 1, middle 2, right 3, while Input is fed left 0, right 1, middle 2.
// Further buttons shift down by one, so SDL's 4 becomes 3.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return sdlButton - 1;
    }
}

#ifdef __EMSCRIPTEN__
constexpr const char* kCanvas = "#canvas";

// The page lays the canvas out (a phone-shaped area that fills the browser window); the window
// follows its size on the page in points and the device pixel ratio in drawable pixels.
bool FollowCanvas(SDL_Window* window) {
    // Returns true only when a size was changed. A canvas laid out at 400 x 800 with a ratio of
    // 2.5 gives a window of 400 x 800 points and 1000 x 2000 drawable pixels.
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) {
        return false;
    }
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    const int width = std::max(static_cast<int>(cssWidth + 0.5), 1);
    const int height = std::max(static_cast<int>(cssHeight + 0.5), 1);
    const int pixelWidth = std::max(static_cast<int>(cssWidth * ratio + 0.5), 1);
    const int pixelHeight = std::max(static_cast<int>(cssHeight * ratio + 0.5), 1);
    int canvasWidth = 0;
    int canvasHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &canvasWidth, &canvasHeight);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // Setting a canvas's size clears its picture even when the size is the same, so an unchanged
    // layout must stop here.
    if (canvasWidth == pixelWidth && canvasHeight == pixelHeight && windowWidth == width &&
        windowHeight == height) {
        return false;
    }
    SDL_SetWindowSize(window, width, height);
    // Set after SDL's window size so that this pixel size is the one that stands.
    emscripten_set_canvas_element_size(kCanvas, pixelWidth, pixelHeight);
    return true;
}
#endif

}  // namespace

// Only a probe: video is started and stopped again on every path, so Create has to start it anew.
// A null reason is allowed.
bool Window::DisplayAvailable(std::string* reason) {
    std::string why;
    if (!InitVideo(&why)) {
        if (reason != nullptr) {
            *reason = "no display (" + why + "); set SDL_VIDEODRIVER=offscreen to render without one";
        }
        return false;
    }
    // Without a display SDL falls back to a driver that draws nowhere; that counts as a display only
    // when it was asked for, or the game would run unseen and never end.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, a driver of "offscreen" is refused; with the variable set to
    // "offscreen" the same driver passes.
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        if (reason != nullptr) {
            *reason = "no display found, only SDL's '" + driver +
                      "' video driver; set SDL_VIDEODRIVER=offscreen to render without one";
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        // The text is built before video stops, because SDL names no current driver afterwards.
        if (reason != nullptr) {
            *reason = std::string("no display found by the '") + SDL_GetCurrentVideoDriver() +
                      "' video driver; set SDL_VIDEODRIVER=offscreen to render without one";
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Takes over the SDL window and one start of the video subsystem; the destructor gives back both.
Window::Window(SDL_Window* sdlWindow) : window(sdlWindow) {}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    std::string why;
    if (!InitVideo(&why)) {
        error = "cannot start SDL video: " + why;
        return nullptr;
    }
    // GL attributes affect only windows created after they are set, so this comes before
    // SDL_CreateWindow.
    GlContext::RequestAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    SDL_Window* sdlWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 1), std::max(options.height, 1), flags);
    // No Window object owns anything yet, so video has to be stopped by hand.
    if (sdlWindow == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> created(new Window(sdlWindow));
    created->context = GlContext::Create(sdlWindow, error);
    // From here the Window object is the owner: returning destroys it, and its destructor closes
    // the SDL window and stops video.
    if (created->context == nullptr) {
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // The browser's animation frame paces the page; asking SDL for an interval would retime it.
    FollowCanvas(sdlWindow);
#else
    created->context->SetSwapInterval(0);
#endif
    // Offscreen rendering is still headless: nothing may open on a desktop that is not there.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    Application::SetHeadless(driver == "offscreen" || driver == "dummy");
    created->ReportScreen();
    Application::SetFocused(true);
    Application::SetPaused(false);
    return created;
}

Window::~Window() {
    // The context goes first because it belongs to the window, and video stops last because both
    // depend on it.
    context.reset();
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::Width() const {
    int w = 0;
    SDL_GetWindowSize(window, &w, nullptr);
    return w;
}

int Window::Height() const {
    int h = 0;
    SDL_GetWindowSize(window, nullptr, &h);
    return h;
}

// Pixels, whereas Width is in points: on a high-density display a window 400 points wide can be
// 800 pixels wide.
int Window::DrawableWidth() const {
    int w = 0;
#ifdef __EMSCRIPTEN__
    int h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
#else
    SDL_GL_GetDrawableSize(window, &w, nullptr);
#endif
    return w;
}

int Window::DrawableHeight() const {
    int h = 0;
#ifdef __EMSCRIPTEN__
    int w = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
#else
    SDL_GL_GetDrawableSize(window, nullptr, &h);
#endif
    return h;
}

// Screen is not told here; it learns the new size when PumpEvents meets the resize.
void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(window, std::max(width, 1), std::max(height, 1));
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
}

void Window::SwapBuffers() {
    context->SwapBuffers();
}

void Window::ReportScreen() {
    // Screen refuses sizes below 1 with a warning, so a drawable of zero is raised to 1.
    Screen::SetSize(std::max(DrawableWidth(), 1), std::max(DrawableHeight(), 1));
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    // A window without a known display falls back to display 0. If SDL has no density to give,
    // Screen keeps its last one.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        Screen::SetDpi(dpi);
    }
}

// Gives SDL's finger ids small slot numbers that stay fixed while a finger is down. Ids 70 and 71
// take slots 0 and 1; when 70 lifts, 71 keeps slot 1 and a new finger takes slot 0. Without
// create, an unknown id gives -1.
int Window::FingerSlot(long long fingerId, bool create) {
    for (size_t i = 0; i < fingers.size(); ++i) {
        if (fingers[i] == fingerId) {
            return static_cast<int>(i);
        }
    }
    if (!create) {
        return -1;
    }
    for (size_t i = 0; i < fingers.size(); ++i) {
        if (fingers[i] == -1) {
            fingers[i] = fingerId;
            return static_cast<int>(i);
        }
    }
    fingers.push_back(fingerId);
    return static_cast<int>(fingers.size() - 1);
}

void Window::ReleaseFinger(long long fingerId) {
    for (long long& slot : fingers) {
        if (slot == fingerId) {
            // Marked as free, not erased: erasing would shift the slots of fingers still down.
            slot = -1;
        }
    }
}

// Window points with y down, and SDL's normalized touch positions, to drawable pixels with y up.
struct Window::PointMapping {
    int windowHeight = 1;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float drawableWidth = 1.0f;
    float drawableHeight = 1.0f;

    // In a window of 400 x 800 points with 800 x 1600 pixels, point (100, 200) becomes (200,
    // 1200): y is (800 - 200) * 2.
    [[nodiscard]] Vector2 FromPoints(int x, int y) const {
        return Vector2(static_cast<float>(x) * scaleX, static_cast<float>(windowHeight - y) * scaleY);
    }
    // For the same window, the touch position (0.25, 0.25) gives (200, 1200) as well.
    [[nodiscard]] Vector2 FromNormalized(float x, float y) const {
        return Vector2(x * drawableWidth, (1.0f - y) * drawableHeight);
    }
};

void Window::SetPaused(bool value) {
    // SDL sends two events for each move to the background or back; only the first changes
    // anything, so the switch is reported once.
    if (paused != value) {
        paused = value;
        events.pauseChanged = value;
        Application::SetPaused(value);
    }
}

void Window::OnWindowEvent(uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            events.resized = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!focused) {
                focused = true;
                events.focusChanged = true;
                Application::SetFocused(true);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (focused) {
                focused = false;
                events.focusChanged = false;
                Application::SetFocused(false);
                // Buttons held when focus went away would otherwise stay held.
                Input::Reset();
                // A finger still down loses its slot here, so its later motion and lift find none
                // and are dropped until it touches anew.
                fingers.clear();
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also sends this event when a maximized window returns to its normal size; only a
            // window that was minimized may lift the pause.
            if (minimized) {
                minimized = false;
                SetPaused(false);
            }
            break;
#ifdef __EMSCRIPTEN__
        // A page's tab in the background is a phone app in the background.
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false);
            break;
#endif
        case SDL_WINDOWEVENT_CLOSE:
            // The member outlives this pump, while the flag in events is cleared at the start of
            // the next one.
            quitRequested = true;
            events.quitRequested = true;
            break;
        default:
            break;
    }
}

void Window::OnPointerEvent(const SDL_Event& event, const PointMapping& mapping) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Skips mouse events that SDL made from a touch, which arrives through the finger
            // events below.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::FeedPointerPosition(mapping.FromPoints(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                // The position goes first so that the press or release is fed with the pointer
                // already at its place.
                Input::FeedPointerPosition(mapping.FromPoints(event.button.x, event.button.y));
                Input::FeedPointerButton(ButtonIndex(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN: {
            const int slot = FingerSlot(static_cast<long long>(event.tfinger.fingerId), true);
            Input::FeedTouch(slot, TouchPhase::Began,
                             mapping.FromNormalized(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            const int slot = FingerSlot(static_cast<long long>(event.tfinger.fingerId), false);
            // A finger without a slot was never seen going down, or lost its slot with the focus.
            if (slot >= 0) {
                Input::FeedTouch(slot, TouchPhase::Moved,
                                 mapping.FromNormalized(event.tfinger.x, event.tfinger.y));
            }
            break;
        }
        case SDL_FINGERUP: {
            const int slot = FingerSlot(static_cast<long long>(event.tfinger.fingerId), false);
            if (slot >= 0) {
                Input::FeedTouch(slot, TouchPhase::Ended,
                                 mapping.FromNormalized(event.tfinger.x, event.tfinger.y));
                // Freed only after the end of the touch was fed under its slot.
                ReleaseFinger(static_cast<long long>(event.tfinger.fingerId));
            }
            break;
        }
        default:
            break;
    }
}

// The returned reference is to a member that the next call overwrites.
const WindowEvents& Window::PumpEvents() {
    events = WindowEvents{};
#ifdef __EMSCRIPTEN__
    // Runs before the sizes are read, so the mapping fits the new layout.
    events.resized = FollowCanvas(window);
#endif
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const int drawableWidth = std::max(DrawableWidth(), 1);
    const int drawableHeight = std::max(DrawableHeight(), 1);
    PointMapping mapping;
    mapping.windowHeight = windowHeight;
    // 800 pixels over 400 points gives a scale of 2. The lower bound of 1 avoids a division by
    // zero.
    mapping.scaleX = static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    mapping.scaleY = static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
    mapping.drawableWidth = static_cast<float>(drawableWidth);
    mapping.drawableHeight = static_cast<float>(drawableHeight);

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quitRequested = true;
                events.quitRequested = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(event.window.event);
                break;
            default:
                OnPointerEvent(event, mapping);
                break;
        }
    }
    // Done once after the queue is empty, so several resizes in one pump lead to a single report
    // of the final size.
    if (events.resized) {
        ReportScreen();
    }
    return events;
}

}  // namespace engine
