/*
 * Lists a changed savable under its registered class name, or as an empty string when there is no
 * savable or no registered class.
 */
#include "game/core/events/save_events.h"

#include "game/core/savable_registry.h"

void SavableChanged::ListFields(const SavableChanged& e, Cindrel::EventFields& fields) {
    const SaveSystem::Internal::SavableClass* savableClass = nullptr;
    if (e.Savable) {
        const auto& savable = *e.Savable;
        // A dereferenced polymorphic object gives typeid the runtime class.
        savableClass = SaveSystem::Internal::SavableRegistry::Find(typeid(savable));
    }
    fields.Add("Savable",
               savableClass != nullptr ? std::string_view(savableClass->name) : std::string_view());
}
