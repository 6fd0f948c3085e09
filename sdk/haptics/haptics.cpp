/*
 * Sends each haptic to the installed device, or to a built-in desktop device while none is
 * installed. The choice is made anew at every Play, so SetDevice takes effect from the next call.
 * Reset drops the installed device and empties the desktop device's list.
 */
#include "sdk/haptics/haptics.h"

#include <string>

#include "engine/core/log.h"
#include "sdk/haptics/desktop_haptics.h"

namespace sdk {
namespace {

// Returned by reference so that SetDevice and Reset can assign to the pointer itself.
HapticsDevice*& Current() {
    static HapticsDevice* device = nullptr;
    return device;
}

}  // namespace

void Haptics::Play(HapticType type, bool allowFallback) {
    HapticsDevice* device = Current();
    (device != nullptr ? *device : static_cast<HapticsDevice&>(Desktop())).Play(type, allowFallback);
}

void Haptics::SetDevice(HapticsDevice* device) {
    Current() = device;
}

DesktopHaptics& Haptics::Desktop() {
    static DesktopHaptics desktop;
    return desktop;
}

void Haptics::Reset() {
    Current() = nullptr;
    Desktop().Clear();
}

void DesktopHaptics::Play(HapticType type, bool allowFallback) {
    calls.push_back(Call{type, allowFallback});
    engine::Log::Info("Haptic " + std::string(Name(type)) +
                      (allowFallback ? " (fallback on)" : " (fallback off)"));
}

std::string_view DesktopHaptics::Name(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return "Selection";
        case HapticType::Success:
            return "Success";
        case HapticType::Warning:
            return "Warning";
        case HapticType::Failure:
            return "Failure";
        case HapticType::LightImpact:
            return "LightImpact";
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
        case HapticType::None:
            return "None";
    }
    // Reached only by a value outside the enumerators, such as 8 cast to HapticType.
    return "Unknown";
}

}  // namespace sdk
