#pragma once
// The bus events of the analytics pipeline: a record ready for the analytics SDK, and a global
// parameter that every record carries unless it has its own of that name. Neither is reported.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/event.h"

class AnalyticsEventInvoked final : public Cindrel::Event<AnalyticsEventInvoked> {
public:
    static constexpr std::string_view TypeName = "AnalyticsEventInvoked";
    AnalyticsEventInvoked(std::string eventId, std::map<std::string, std::string> parameters)
        : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}

    const std::string EventId;
    const std::map<std::string, std::string> Parameters;

    // Lists the parameters as one object.
    static void ListFields(const AnalyticsEventInvoked& e, Cindrel::EventFields& fields);
};

class AnalyticsParameterRegistered final : public Cindrel::Event<AnalyticsParameterRegistered> {
public:
    static constexpr std::string_view TypeName = "AnalyticsParameterRegistered";
    AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc)
        : Name(std::move(name)), ValueFunc(std::move(valueFunc)) {}

    const std::string Name;
    // Reads the current value, each time a record is made.
    const std::function<std::string()> ValueFunc;

    static void ListFields(const AnalyticsParameterRegistered& e, Cindrel::EventFields& fields) {
        fields.Add("Name", e.Name);
    }
};
