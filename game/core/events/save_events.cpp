#include "game/core/events/save_events.h"

#include "game/core/savable_registry.h"

void SavableChanged::ListFields(const SavableChanged& e, Cindrel::EventFields& fields) {
    const SaveSystem::Internal::SavableClass* savableClass =
        e.Savable ? SaveSystem::Internal::SavableRegistry::Find(typeid(*e.Savable)) : nullptr;
    fields.Add("Savable",
               savableClass != nullptr ? std::string_view(savableClass->name) : std::string_view());
}
