#pragma once
// The untyped root of every bus event, so that EventProcessed can carry an event of any class and
// tools can print one without knowing its class.

#include <memory>
#include <string_view>

namespace Cindrel {

class EventFields;

namespace Internal {

class AbstractEvent : public std::enable_shared_from_this<AbstractEvent> {
public:
    virtual ~AbstractEvent() = default;
    AbstractEvent(const AbstractEvent&) = delete;
    AbstractEvent& operator=(const AbstractEvent&) = delete;

    // The event class's own name ("LevelStarted").
    [[nodiscard]] virtual std::string_view ClassName() const = 0;
    // Whether the class is reported to analytics.
    [[nodiscard]] virtual bool IsAnalyticsEvent() const = 0;
    // Lists the payload as (name, value) pairs, in constructor order.
    virtual void WriteFields(EventFields& fields) const = 0;

protected:
    AbstractEvent() = default;
};

}  // namespace Internal
}  // namespace Cindrel
