/*
 * Turns a bus event into JSON by handing its WriteFields an EventFields that fills a JSON object
 * created here. The header's Add and Parameter templates choose the Put function by member type,
 * and the Selection decides whether Add writes at all, so one member list serves both the full
 * listing and the analytics parameters. A name written twice keeps its place and takes the later
 * value.
 */
#include "game/core/event_fields.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

namespace Cindrel {
namespace {

// The double nearest to the shortest text that reads back as the same float, so 0.1f lists as 0.1.
double ShortestFloat(float value) {
    char text[32];
    // One byte stays free for the terminator that strtod needs. Widening 0.1f directly would list
    // 0.10000000149011612.
    const auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

// Keeps a reference, so fieldsObject must outlive this EventFields.
EventFields::EventFields(nlohmann::ordered_json& fieldsObject, Selection fieldSelection)
    : object(fieldsObject), selection(fieldSelection) {}

void EventFields::PutBool(std::string_view name, bool value) {
    object[std::string(name)] = value;
}

void EventFields::PutInteger(std::string_view name, long long value) {
    object[std::string(name)] = value;
}

void EventFields::PutFloat(std::string_view name, float value) {
    object[std::string(name)] = ShortestFloat(value);
}

void EventFields::PutDouble(std::string_view name, double value) {
    object[std::string(name)] = value;
}

void EventFields::PutString(std::string_view name, std::string_view value) {
    object[std::string(name)] = std::string(value);
}

void EventFields::PutVector(std::string_view name, const float* components, int count) {
    // Starting from array() makes a count of 0 list as [] instead of null.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        array.push_back(ShortestFloat(components[i]));
    }
    object[std::string(name)] = std::move(array);
}

void EventFields::PutEvent(std::string_view name, const Internal::AbstractEvent* event) {
    // A null event still writes its name, with a JSON null.
    if (event == nullptr) {
        object[std::string(name)] = nullptr;
    } else {
        object[std::string(name)] = std::string(event->ClassName());
    }
}

void EventFields::PutJson(std::string_view name, const nlohmann::ordered_json& value) {
    object[std::string(name)] = value;
}

nlohmann::ordered_json EventToJson(const Internal::AbstractEvent& event) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["event"] = std::string(event.ClassName());
    EventFields fields(object, EventFields::Selection::All);
    event.WriteFields(fields);
    return object;
}

std::string EventToJsonLine(const Internal::AbstractEvent& event) {
    // An indent of -1 keeps the text on one line; replace puts U+FFFD for invalid UTF-8, where the
    // default handler would throw.
    return EventToJson(event).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json EventAnalyticsParameters(const Internal::AbstractEvent& event) {
    // An event without parameters gives {}, not null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    EventFields fields(object, EventFields::Selection::AnalyticsParameters);
    event.WriteFields(fields);
    return object;
}

}  // namespace Cindrel
