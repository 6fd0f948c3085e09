#pragma once

#include <string_view>

#include "game/core/event.h"

// The language was switched; localized labels look their texts up again.
class LocalizationChanged final : public Cindrel::Event<LocalizationChanged> {
public:
    static constexpr std::string_view TypeName = "LocalizationChanged";
    static void ListFields(const LocalizationChanged&, Cindrel::EventFields&) {}
};
