/*
 * Drives a window on SDL's offscreen driver by pushing hand-made SDL events into the queue.
 * PumpEvents then drains the queue, and the tests check what reached Input, Application and Screen
 * and what the returned WindowEvents report. Input and Application are global state, so the
 * fixture resets them to keep the tests apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

namespace engine {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to come before the window is created, because SDL reads the variable when its
        // video part starts. The last argument replaces a value that is already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = Window::Create(WindowOptions{"window test", 200, 100, true, true}, error);
        if (window == nullptr) {
            GTEST_SKIP() << "No window: " << error;
        }
        window->PumpEvents();  // whatever the driver announces at start
        // Runs after the pump, so that input arriving at start-up is dropped before the frame the
        // test works in begins.
        Input::Reset();
        Input::BeginFrame();
    }
    void TearDown() override {
        // TearDown also runs when SetUp has skipped the test; resetting an empty unique_ptr does
        // nothing.
        window.reset();
        Input::Reset();
        Application::Reset();
    }

    // SDL_PushEvent returns 1 on success, 0 when a filter drops the event and a negative value on
    // error, so the check catches both ways of losing it. A failed ASSERT leaves just this helper,
    // not the test that called it.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void PushWindowEvent(Uint8 type) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window->Native());
        event.window.event = type;
        Push(event);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensAPortraitGlesContextAtTheAskedSize) {
    EXPECT_EQ(window->Width(), 200);
    EXPECT_EQ(window->Height(), 100);
    EXPECT_EQ(window->DrawableWidth(), 200);
    // rfind with start position 0 can match only at the very beginning, which makes this a test
    // for a prefix.
    EXPECT_EQ(window->Context().Version().rfind("OpenGL ES 3", 0), 0u) << window->Context().Version();
    EXPECT_EQ(Screen::Width(), 200) << "the window reports the screen size";
    EXPECT_EQ(Screen::Height(), 100);
    EXPECT_TRUE(Application::IsHeadless()) << "nothing opens on a desktop the offscreen driver does not have";
    std::string reason;
    EXPECT_TRUE(Window::DisplayAvailable(&reason)) << reason;
}

TEST_F(WindowTest, MouseAndFingersFeedInputInPixelsWithYUp) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    Push(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    Push(press);
    window->PumpEvents();
    // SDL counts y from the top and Input from the bottom: 100 - 20 = 80.
    EXPECT_EQ(Input::MousePosition(), Vector2(10.0f, 80.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // Clears the mouse state left by the first half, so the touch checks start from nothing.
    Input::Reset();
    Input::BeginFrame();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 987654321;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    // The mouse events SDL makes up for a finger must not count as a second pointer.
    SDL_Event synthetic{};
    synthetic.type = SDL_MOUSEBUTTONDOWN;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    // The right button maps to button 1 here, so if this press were let through, the check on
    // button 1 below would see it.
    synthetic.button.button = SDL_BUTTON_RIGHT;
    synthetic.button.x = 150;
    synthetic.button.y = 90;
    Push(synthetic);
    window->PumpEvents();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "fingers get small ids";
    // SDL gives finger positions as fractions of the window: 0.25 * 200 = 50, and with y turned
    // round (1 - 0.25) * 100 = 75.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50.0f, 75.0f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetMouseButton(1));

    Input::BeginFrame();
    // Reusing the event keeps the same fingerId, which ties the release to the touch that began.
    // The ended touch is still listed during this frame.
    finger.type = SDL_FINGERUP;
    Push(finger);
    window->PumpEvents();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(WindowTest, ReportsResizeFocusBackgroundAndQuit) {
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    EXPECT_TRUE(window->PumpEvents().resized);

    // Puts a button down first, so that losing the focus has something to release.
    Input::FeedPointerButton(0, true);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvents events = window->PumpEvents();
    // The optional tells "no change" apart from "changed to false", so its presence is checked
    // before its value.
    ASSERT_TRUE(events.focusChanged.has_value());
    EXPECT_FALSE(*events.focusChanged);
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing stays held while the window is away";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(window->PumpEvents().focusChanged.value_or(false));
    EXPECT_TRUE(Application::IsFocused());

    // Both background events are queued before a single pump, as an app going to the background
    // receives them one after the other.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    background.type = SDL_APP_DIDENTERBACKGROUND;
    Push(background);
    events = window->PumpEvents();
    EXPECT_TRUE(events.pauseChanged.value_or(false)) << "one pause for the pair";
    EXPECT_TRUE(window->Paused());
    EXPECT_TRUE(Application::IsPaused());
    background.type = SDL_APP_DIDENTERFOREGROUND;
    Push(background);
    events = window->PumpEvents();
    ASSERT_TRUE(events.pauseChanged.has_value());
    EXPECT_FALSE(*events.pauseChanged);

    EXPECT_FALSE(window->QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(window->PumpEvents().quitRequested);
    EXPECT_TRUE(window->QuitRequested());
    EXPECT_FALSE(window->PumpEvents().quitRequested) << "events are per pump";
    EXPECT_TRUE(window->QuitRequested()) << "the request stays";
}

}  // namespace
}  // namespace engine
