#pragma once

#include <string_view>

#include "game/core/event.h"

// The AspectRatioScaler changed the UI scaler's reference resolution; the safe area follows.
class ReferenceResolutionChanged final : public Cindrel::Event<ReferenceResolutionChanged> {
public:
    static constexpr std::string_view TypeName = "ReferenceResolutionChanged";
    static void ListFields(const ReferenceResolutionChanged&, Cindrel::EventFields&) {}
};
