#pragma once

#include <string_view>

#include "game/core/events/vibration_type.h"
#include "game/core/event.h"

// Asks the vibration component for one haptic; it honours the vibration setting.
class VibrationRequested final : public Cindrel::Event<VibrationRequested> {
public:
    static constexpr std::string_view TypeName = "VibrationRequested";
    explicit VibrationRequested(::VibrationType vibrationType) : VibrationType(vibrationType) {}

    const ::VibrationType VibrationType;

    static void ListFields(const VibrationRequested& e, Cindrel::EventFields& fields) {
        fields.Add("VibrationType", e.VibrationType);
    }
};
