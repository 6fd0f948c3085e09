#pragma once
// The haptics library the game calls: one haptic of a type, with or without a fallback to a plain
// vibration on devices that lack haptics support. The desktop device records and logs the calls;
// a phone build installs its own device.

#include <cstdint>

namespace sdk {

enum class HapticType : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void Play(HapticType type, bool allowFallback) = 0;
};

class DesktopHaptics;

class Haptics {
public:
    static void Play(HapticType type, bool allowFallback);

    // The device that plays; null returns to the desktop device. The device must outlive its use.
    static void SetDevice(HapticsDevice* device);
    [[nodiscard]] static DesktopHaptics& Desktop();
    // The desktop device again, with no recorded calls (tests).
    static void Reset();
};

}  // namespace sdk
