#pragma once
// The one process-wide first-in, first-out queue of pending deliveries. A raise from outside any
// delivery runs its delivery at once on its own stack, then whatever that delivery queued; a raise
// from inside a delivery only appends, and the running delivery further up the stack reaches it.

#include <cstddef>
#include <memory>

#include "game/core/abstract_event.h"

namespace Cindrel::Internal {

// Calls the listener list of one event class with one event; the list is read when it runs. The
// delivery swaps the event into its class's Last and leaves the previous Last in its place, for the
// caller to release (a swap, not a move, which keeps the pointers off a slow path of the CPU).
using DeliverFunction = void (*)(std::shared_ptr<const AbstractEvent>& event);

struct PendingDelivery {
    DeliverFunction deliver = nullptr;
    std::shared_ptr<const AbstractEvent> event;
};

class EventQueue {
public:
    // Runs the delivery at once when no delivery is running (then everything it queued), else
    // appends it. The idle case skips the ring: it is every raise from outside a delivery.
    static void Queue(DeliverFunction deliver, std::shared_ptr<const AbstractEvent>&& event) {
        if (running) {
            Append(deliver, std::move(event));
        } else {
            Run(deliver, std::move(event));
        }
    }
    // Pending deliveries, the running one included.
    [[nodiscard]] static size_t Count();
    // Refused (std::logic_error) while a delivery runs.
    static void ResetForTests();
    // Called with each event just before its delivery (--print-events); null to stop.
    static void SetDeliveryObserver(void (*observer)(const AbstractEvent& event));

private:
    static void Append(DeliverFunction deliver, std::shared_ptr<const AbstractEvent>&& event);
    // Delivers the event, then the queued deliveries until none is left.
    static void Run(DeliverFunction deliver, std::shared_ptr<const AbstractEvent>&& event);

    // A delivery is running somewhere up the stack.
    static inline bool running = false;
};

// Each event class registers the reset of its class-wide state on first use.
void RegisterEventClassReset(void (*reset)());

}  // namespace Cindrel::Internal

namespace Cindrel {
// Test only, never from a listener: empties the queue and clears the listeners and Last of every
// event class.
void ResetEventBusForTests();
}  // namespace Cindrel
