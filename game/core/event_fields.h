#pragma once
// The payload of a bus event as (name, JSON value) pairs, for --print-events and for analytics.
//
// Every event class lists its members once, next to the class:
//
//   static void ListFields(const LevelFinished& e, Cindrel::EventFields& fields) {
//       fields.Parameter("LevelIndex", e.LevelIndex).Parameter("LevelResult", e.LevelResult).Add("Note",
//       e.Note);
//   }
//
// Parameter marks a member that analytics reports; Add lists a member for tools only. A class that
// analytics reports also declares `static constexpr bool AnalyticsEvent = true;`.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "game/core/abstract_event.h"

namespace Cindrel {

class EventFields {
public:
    enum class Selection { All, AnalyticsParameters };

    EventFields(nlohmann::ordered_json& object, Selection selection);

    template <class V>
    EventFields& Add(std::string_view name, const V& value) {
        if (selection == Selection::All) {
            Put(name, value);
        }
        return *this;
    }

    template <class V>
    EventFields& Parameter(std::string_view name, const V& value) {
        Put(name, value);
        return *this;
    }

private:
    template <class V>
    void Put(std::string_view name, const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            PutBool(name, value);
        } else if constexpr (std::is_enum_v<V>) {
            if constexpr (engine::ReflectedEnum<V>) {
                PutString(name, engine::EnumName(value));
            } else {
                PutInteger(name, static_cast<long long>(value));
            }
        } else if constexpr (std::is_integral_v<V>) {
            PutInteger(name, static_cast<long long>(value));
        } else if constexpr (std::is_same_v<V, float>) {
            PutFloat(name, value);
        } else if constexpr (std::is_floating_point_v<V>) {
            PutDouble(name, static_cast<double>(value));
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            PutString(name, std::string_view(value));
        } else if constexpr (std::is_same_v<V, engine::Vector2>) {
            PutVector(name, &value.x, 2);
        } else if constexpr (std::is_same_v<V, engine::Vector3>) {
            PutVector(name, &value.x, 3);
        } else if constexpr (std::is_convertible_v<const V&,
                                                   std::shared_ptr<const Internal::AbstractEvent>>) {
            PutEvent(name, value.get());
        } else {
            static_assert(std::is_same_v<V, nlohmann::ordered_json>,
                          "EventFields lists numbers, booleans, strings, enumerations, vectors, events and "
                          "nlohmann::ordered_json values; convert other members to one of these");
            PutJson(name, value);
        }
    }

    void PutBool(std::string_view name, bool value);
    void PutInteger(std::string_view name, long long value);
    void PutFloat(std::string_view name, float value);
    void PutDouble(std::string_view name, double value);
    void PutString(std::string_view name, std::string_view value);
    void PutVector(std::string_view name, const float* components, int count);
    // An event held by another event is listed by its class name.
    void PutEvent(std::string_view name, const Internal::AbstractEvent* event);
    void PutJson(std::string_view name, const nlohmann::ordered_json& value);

    nlohmann::ordered_json& object;
    Selection selection;
};

// {"event": "LevelStarted", "LevelIndex": 0, ...}: the class name first, then every listed member.
[[nodiscard]] nlohmann::ordered_json EventToJson(const Internal::AbstractEvent& event);
// The same object on one line, as --print-events writes it.
[[nodiscard]] std::string EventToJsonLine(const Internal::AbstractEvent& event);
// Only the members marked as analytics parameters, as an object.
[[nodiscard]] nlohmann::ordered_json EventAnalyticsParameters(const Internal::AbstractEvent& event);

}  // namespace Cindrel
