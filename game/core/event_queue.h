#pragma once
// The one process-wide first-in, first-out queue of pending deliveries. A raise from outside any
// delivery processes the queue on its own stack; a raise from inside a delivery only appends, and
// the running ProcessQueue further up the stack reaches it.

#include <cstddef>
#include <memory>

#include "game/core/abstract_event.h"

namespace Cindrel::Internal {

// Calls the listener list of one event class with one event; the list is read when it runs. The
// delivery takes the queue's reference to the event and keeps it as its class's Last.
struct PendingDelivery {
    void (*deliver)(std::shared_ptr<const AbstractEvent>&& event) = nullptr;
    std::shared_ptr<const AbstractEvent> event;
};

class EventQueue {
public:
    // Appends the delivery; processes the queue at once when it was idle.
    static void Queue(PendingDelivery delivery);
    // Runs pending deliveries until the queue is empty. The running entry stays at the head until
    // it returns, which is what tells Queue that a delivery is in progress.
    static void ProcessQueue();
    // Pending deliveries, the running one included.
    [[nodiscard]] static size_t Count();
    // Refused (std::logic_error) while a delivery runs.
    static void ResetForTests();
    // Called with each event just before its delivery (--print-events); null to stop.
    static void SetDeliveryObserver(void (*observer)(const AbstractEvent& event));
};

// Each event class registers the reset of its class-wide state on first use.
void RegisterEventClassReset(void (*reset)());

}  // namespace Cindrel::Internal

namespace Cindrel {
// Test only, never from a listener: empties the queue and clears the listeners and Last of every
// event class.
void ResetEventBusForTests();
}  // namespace Cindrel
