#include "game/core/event_queue.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace Cindrel::Internal {
namespace {

// A ring buffer: deliveries are appended and removed at a high rate, so no node per entry. Its
// slots are made on the first append, so the ring needs no constructor and no guard on each use.
class Ring {
public:
    [[nodiscard]] size_t Count() const { return count; }
    PendingDelivery& Front() { return slots[head]; }

    void PushBack(PendingDelivery&& delivery) {
        if (count == slots.size()) {
            Grow();
        }
        slots[(head + count) & mask] = std::move(delivery);
        ++count;
    }

    void PopFront() {
        slots[head] = PendingDelivery{};
        head = (head + 1) & mask;
        --count;
    }

    void Clear() {
        while (count > 0) {
            PopFront();
        }
        head = 0;
    }

private:
    void Grow() {
        std::vector<PendingDelivery> larger(slots.empty() ? 64 : slots.size() * 2);
        for (size_t i = 0; i < count; ++i) {
            larger[i] = std::move(slots[(head + i) & mask]);
        }
        slots = std::move(larger);
        mask = slots.size() - 1;
        head = 0;
    }

    std::vector<PendingDelivery> slots;  // the size is a power of two
    size_t mask = 0;                      // the size less one
    size_t head = 0;
    size_t count = 0;
};

// Made on first use: the web build's libc++ has no constexpr vector, so it cannot be constinit.
Ring& Pending() {
    static Ring pending;
    return pending;
}

void (*deliveryObserver)(const AbstractEvent&) = nullptr;

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void EventQueue::Append(DeliverFunction deliver, std::shared_ptr<const AbstractEvent>&& event) {
    Pending().PushBack(PendingDelivery{deliver, std::move(event)});
}

void EventQueue::Run(DeliverFunction deliver, std::shared_ptr<const AbstractEvent>&& event) {
    Ring& ring = Pending();
    running = true;
    // Last of the event's class holds it from the delivery on, so the name stays readable.
    const AbstractEvent* current = event.get();
    try {
        if (deliveryObserver != nullptr) {
            deliveryObserver(*current);
        }
        deliver(event);
        while (ring.Count() > 0) {
            PendingDelivery& head = ring.Front();
            deliver = head.deliver;
            std::shared_ptr<const AbstractEvent> next = std::move(head.event);
            // Off the ring before it runs: the delivery may queue more and grow the ring.
            ring.PopFront();
            current = next.get();
            if (deliveryObserver != nullptr) {
                deliveryObserver(*current);
            }
            deliver(next);
        }
    } catch (...) {
        // A failure ends the chain: the failed delivery and everything queued behind it are dropped.
        const size_t dropped = ring.Count();
        ring.Clear();
        running = false;
        if (dropped > 0) {
            engine::Log::Warning("Event bus: a listener of " + std::string(current->ClassName()) +
                                 " failed; " + std::to_string(dropped) +
                                 " deliveries queued behind it were dropped.");
        }
        throw;
    }
    running = false;
}

size_t EventQueue::Count() {
    return Pending().Count() + (running ? 1 : 0);
}

void EventQueue::ResetForTests() {
    // A running delivery holds references into the state that a reset would free.
    if (Count() > 0) {
        throw std::logic_error("The event bus cannot be reset while a delivery runs.");
    }
}

void EventQueue::SetDeliveryObserver(void (*observer)(const AbstractEvent& event)) { deliveryObserver = observer; }

void RegisterEventClassReset(void (*reset)()) {
    Resets().push_back(reset);
}

}  // namespace Cindrel::Internal

namespace Cindrel {

void ResetEventBusForTests() {
    Internal::EventQueue::ResetForTests();
    for (void (*reset)() : Internal::Resets()) {
        reset();
    }
}

}  // namespace Cindrel
