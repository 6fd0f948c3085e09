#pragma once
// Turns a delivered bus event into an analytics record: the event's class name and, as text,
// each member its class marks as an analytics parameter. Classes not marked for analytics give
// nothing. Texts: strings as they are, enumerations by name ("Rewarded"), integers in decimal,
// booleans "true" or "false".

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Cindrel {
class EventProcessed;
}

namespace Analytics::Internal {

class AnalyticsSerializedEvent {
public:
    AnalyticsSerializedEvent(std::string eventId, std::map<std::string, std::string> parameters)
        : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}

    const std::string EventId;
    const std::map<std::string, std::string> Parameters;
};

class AnalyticsEventSerializer {
public:
    // The record of the processed event's inner event, or none when its class is not reported.
    [[nodiscard]] static std::optional<AnalyticsSerializedEvent> Serialize(
        const Cindrel::EventProcessed& processed);
};

}  // namespace Analytics::Internal
