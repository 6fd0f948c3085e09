/*
 * Turns processed bus events into analytics records in two steps: serialise the event, then fill
 * in the registered parameters. Awake subscribes to both the processed events and the
 * registrations. A registration only extends registeredParameters, which is read again for each
 * record.
 */
#include "game/services/analytics_manager.h"

#include "engine/scene/reflection.h"
#include "game/core/event.h"
#include "game/core/events/analytics_events.h"
#include "game/services/analytics_serializer.h"

void GameAnalyticsManager::Awake() {
    Keep(Cindrel::EventProcessed::Subscribe<&GameAnalyticsManager::OnEventProcessed>(this));
    Keep(
        AnalyticsParameterRegistered::Subscribe<&GameAnalyticsManager::OnAnalyticsParameterRegistered>(this));
}

void GameAnalyticsManager::OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& e) {
    // Shares ownership of the event, so its name and callback stay usable after the raise has
    // ended.
    registeredParameters.push_back(e.Shared());
}

void GameAnalyticsManager::OnEventProcessed(const Cindrel::EventProcessed& e) {
    std::optional<Analytics::Internal::AnalyticsSerializedEvent> serialized =
        Analytics::Internal::AnalyticsEventSerializer::Serialize(e);
    if (!serialized) {
        return;
    }
    // Copied because the record's own map is const and this one has to grow; the copy is then
    // moved into the raised event.
    std::map<std::string, std::string> parameters = serialized->Parameters;
    AddRegisteredParameters(parameters);
    AnalyticsEventInvoked::Raise(serialized->EventId, std::move(parameters));
}

void GameAnalyticsManager::AddRegisteredParameters(std::map<std::string, std::string>& parameters) const {
    for (const auto& registered : registeredParameters) {
        // The event's own value wins: a record that already holds "LevelIndex" as "7" keeps it
        // whatever the callback would return. For two registrations of one name, the first with a
        // callback wins, and one without a callback does not block the next.
        if (!parameters.contains(registered->Name) && registered->ValueFunc) {
            parameters.emplace(registered->Name, registered->ValueFunc());
        }
    }
}

void GameAnalyticsManager::Reflect(engine::TypeBuilder<GameAnalyticsManager>& type) {
    (void)type;
}
