#pragma once
// Reports the marked bus events: after every delivery it serialises the event, adds each global
// parameter the record has no value of its own for (in registration order, read now, so after the
// event's own listeners have had their effects), and raises the record as AnalyticsEventInvoked.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Cindrel {
class EventProcessed;
}
class AnalyticsParameterRegistered;

class GameAnalyticsManager : public engine::Component {
    ENGINE_COMPONENT(GameAnalyticsManager)
public:
    void Awake() override;

    // Adds the value of every registered parameter whose name the record lacks.
    void AddRegisteredParameters(std::map<std::string, std::string>& parameters) const;

    [[nodiscard]] const std::vector<std::shared_ptr<const AnalyticsParameterRegistered>>&
    RegisteredParameters() const {
        return registeredParameters;
    }

private:
    void OnEventProcessed(const Cindrel::EventProcessed& e);
    void OnAnalyticsParameterRegistered(const AnalyticsParameterRegistered& e);

    std::vector<std::shared_ptr<const AnalyticsParameterRegistered>> registeredParameters;
};
