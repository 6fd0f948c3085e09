/*
 * Drops events not marked for analytics and flattens the marked fields of the others from JSON
 * into a map of texts. A null field becomes an empty text, so its name stays in the record.
 */
#include "game/services/analytics_serializer.h"

#include <nlohmann/json.hpp>

#include "game/core/event.h"
#include "game/core/event_fields.h"

namespace Analytics::Internal {
namespace {

std::string Text(const nlohmann::ordered_json& value) {
    // Strings skip dump, which would put quotation marks around them.
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return {};
    }
    // Writes compact JSON; the replace handler substitutes invalid UTF-8 inside nested strings,
    // where the default would throw.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(
    const Cindrel::EventProcessed& processed) {
    const Cindrel::Internal::AbstractEvent* event = processed.InnerEvent.get();
    if (event == nullptr || !event->IsAnalyticsEvent()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> parameters;
    const nlohmann::ordered_json marked = Cindrel::EventAnalyticsParameters(*event);
    for (const auto& [name, value] : marked.items()) {
        parameters.emplace(name, Text(value));
    }
    return AnalyticsSerializedEvent(std::string(event->ClassName()), std::move(parameters));
}

}  // namespace Analytics::Internal
