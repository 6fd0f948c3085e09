#pragma once
// A desktop has no haptics: the calls are kept in order and logged, so tests and developers can
// see what a phone would have felt.

#include <string_view>
#include <vector>

#include "sdk/haptics/haptics.h"

namespace sdk {

class DesktopHaptics final : public HapticsDevice {
public:
    struct Call {
        HapticType type;
        bool allowFallback;
        friend bool operator==(const Call&, const Call&) = default;
    };

    void Play(HapticType type, bool allowFallback) override;

    [[nodiscard]] const std::vector<Call>& Calls() const { return calls; }
    void Clear() { calls.clear(); }

    [[nodiscard]] static std::string_view Name(HapticType type);

private:
    std::vector<Call> calls;
};

}  // namespace sdk
