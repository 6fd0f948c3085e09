#pragma once
// The screen the game draws on: its size in pixels, its density and the safe area that notches
// and rounded corners leave free. Device profiles simulate phones on the desktop and headless.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Pixels, origin at the bottom-left corner.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class Screen {
public:
    [[nodiscard]] static int Width();
    [[nodiscard]] static int Height();
    [[nodiscard]] static float Dpi();
    [[nodiscard]] static ScreenRect SafeArea();

    // The window or the headless runner reports the size in pixels. Under a phone profile the
    // insets and density scale with the height, so a smaller preview keeps the phone's shape.
    // Sizes below one pixel are refused with a warning.
    static void SetSize(int width, int height);
    // The desktop window reports the display's density.
    static void SetDpi(float dpi);

    // "desktop" (the window size, all of it safe), "android" (1080 x 2400 with a notch),
    // "iphone" (1170 x 2532 with a notch and a home indicator) or "tablet" (1536 x 2048, Android).
    // Also sets the application's platform. An unknown name is refused with a warning.
    static bool SetDeviceProfile(std::string_view name);
    [[nodiscard]] static const std::string& DeviceProfile();
    [[nodiscard]] static std::vector<std::string> DeviceProfileNames();

    // The desktop profile at the headless default size of 1080 x 1920 (tests).
    static void Reset();
};

}  // namespace engine
