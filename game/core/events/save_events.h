#pragma once
// Events of the preference store and the savables.

#include <memory>
#include <string_view>
#include <utility>

#include "game/core/event.h"

class Savable;

// Keys were deleted from the preference store; the savable sets reload.
class PrefsChanged final : public Cindrel::Event<PrefsChanged> {
public:
    static constexpr std::string_view TypeName = "PrefsChanged";
    static void ListFields(const PrefsChanged&, Cindrel::EventFields&) {}
};

// The content of a savable changed. Listeners test its class and read current values again
// through the savable sets rather than keep the savable.
class SavableChanged final : public Cindrel::Event<SavableChanged> {
public:
    static constexpr std::string_view TypeName = "SavableChanged";

    explicit SavableChanged(std::shared_ptr<const ::Savable> savable) : Savable(std::move(savable)) {}

    const std::shared_ptr<const ::Savable> Savable;

    // The savable if it is an S (or derives from S), else null.
    template <class S>
    [[nodiscard]] const S* As() const {
        return dynamic_cast<const S*>(Savable.get());
    }

    // Lists the savable by its class name.
    static void ListFields(const SavableChanged& e, Cindrel::EventFields& fields);
};
