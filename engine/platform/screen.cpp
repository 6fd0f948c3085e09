/*
 * Holds the screen's size, density and active device profile as process-wide state.
 * SetDeviceProfile picks a table row and passes its platform to Application; a later SetSize
 * changes the size while the profile stays. Dpi and SafeArea are worked out at each call from the
 * profile and the current height, so they follow a resize.
 */
#include "engine/platform/screen.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

struct DeviceProfileInfo {
    std::string_view name;
    RuntimePlatform platform;
    int width;  // 0: keep the current size
    int height;
    float dpi;
    int topInset;
    int bottomInset;
};

constexpr DeviceProfileInfo Profiles[] = {
    {"desktop", RuntimePlatform::LinuxDesktop, 0, 0, 96.0f, 0, 0},
    {"android", RuntimePlatform::Android, 1080, 2400, 420.0f, 120, 60},
    {"iphone", RuntimePlatform::IPhone, 1170, 2532, 460.0f, 141, 102},
    {"tablet", RuntimePlatform::Android, 1536, 2048, 264.0f, 0, 0},
};

struct ScreenState {
    const DeviceProfileInfo* profile = &Profiles[0];
    std::string profileName = "desktop";
    int width = 1080;
    int height = 1920;
    float dpi = 96.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// Profile figures hold at the profile's own height and scale with the actual one.
float ProfileScale() {
    // The android profile is 2400 high, so at a height of 1200 the scale is 0.5: density 420
    // becomes 210, and the insets 120 and 60 become 60 and 30.
    const ScreenState& state = State();
    return state.profile->height > 0
               ? static_cast<float>(state.height) / static_cast<float>(state.profile->height)
               : 1.0f;
}

}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

float Screen::Dpi() {
    const ScreenState& state = State();
    return state.profile->height > 0 ? state.profile->dpi * ProfileScale() : state.dpi;
}

ScreenRect Screen::SafeArea() {
    const ScreenState& state = State();
    float scale = ProfileScale();
    // The origin is at the bottom, so the bottom inset is the area's y. The iphone profile at
    // height 1266 gives insets of 51 and 71 (70.5 rounded), leaving 1144.
    float bottom = std::round(static_cast<float>(state.profile->bottomInset) * scale);
    float top = std::round(static_cast<float>(state.profile->topInset) * scale);
    float width = static_cast<float>(state.width);
    float height = static_cast<float>(state.height);
    return {0.0f, bottom, width, std::max(0.0f, height - top - bottom)};
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Ignored a screen size of " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    // The negated test also refuses NaN, for which dpi > 0 is false.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Log::Warning("Ignored a screen density of " + std::to_string(dpi));
        return;
    }
    State().dpi = dpi;
}

bool Screen::SetDeviceProfile(std::string_view name) {
    for (const DeviceProfileInfo& profile : Profiles) {
        if (profile.name != name) {
            continue;
        }
        ScreenState& state = State();
        state.profile = &profile;
        state.profileName = std::string(name);
        if (profile.height > 0) {
            state.width = profile.width;
            state.height = profile.height;
        } else {
            // A profile without a size keeps the current one but puts the density back to its own
            // until SetDpi reports another.
            state.dpi = profile.dpi;
        }
        Application::SetPlatform(profile.platform);
        return true;
    }
    std::string known;
    for (const DeviceProfileInfo& profile : Profiles) {
        known += (known.empty() ? "" : ", ") + std::string(profile.name);
    }
    Log::Warning("Unknown device profile \"" + std::string(name) + "\" (known: " + known + ")");
    return false;
}

const std::string& Screen::DeviceProfile() {
    return State().profileName;
}

std::vector<std::string> Screen::DeviceProfileNames() {
    std::vector<std::string> names;
    for (const DeviceProfileInfo& profile : Profiles) {
        names.emplace_back(profile.name);
    }
    return names;
}

// The platform held by Application is not part of this state and stays as it was.
void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
