#pragma once
// Bus events of the cameras: a shake of some intensity, and a flash of the screen.

#include <string_view>

#include "game/core/event.h"

class CameraShakeRequested final : public Cindrel::Event<CameraShakeRequested> {
public:
    static constexpr std::string_view TypeName = "CameraShakeRequested";
    explicit CameraShakeRequested(float intensity) : Intensity(intensity) {}

    const float Intensity;

    static void ListFields(const CameraShakeRequested& e, Cindrel::EventFields& fields) {
        fields.Add("Intensity", e.Intensity);
    }
};

// Nothing in the game raises it yet; the blink is ready for whoever wants a flash.
class CameraBlinkRequested final : public Cindrel::Event<CameraBlinkRequested> {
public:
    static constexpr std::string_view TypeName = "CameraBlinkRequested";
    static void ListFields(const CameraBlinkRequested&, Cindrel::EventFields&) {}
};
