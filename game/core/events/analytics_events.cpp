/*
 * Packs an analytics record's string parameters into one JSON field listed after its id.
 */
#include "game/core/events/analytics_events.h"

#include <nlohmann/json.hpp>

void AnalyticsEventInvoked::ListFields(const AnalyticsEventInvoked& e, Cindrel::EventFields& fields) {
    // Starting as an object makes an empty map list as {} instead of null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [name, value] : e.Parameters) {
        parameters[name] = value;
    }
    fields.Add("EventId", e.EventId).Add("Parameters", parameters);
}
