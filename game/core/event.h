#pragma once
// The typed event bus. Every kind of event is a class T derived from Event<T>; each class keeps
// its own listener list and its last delivered instance. Every raise of every class goes through
// the one queue of EventQueue, so a listener that raises never nests a delivery, and each event is
// followed by an EventProcessed that carries it.
//
//   class LevelStarted : public Cindrel::Event<LevelStarted> {
//   public:
//       static constexpr std::string_view TypeName = "LevelStarted";
//       static constexpr bool AnalyticsEvent = true;   // optional
//       LevelStarted(int levelIndex, ...);
//       const int LevelIndex;
//       static void ListFields(const LevelStarted& e, Cindrel::EventFields& fields);
//   };
//
//   Keep(LevelStarted::Subscribe<&HomePanel::OnLevelStarted>(this)); // in a component's Awake:
//                                                     // the scene ends it after OnDestroy
//   LevelStarted::Raise(index, 0, 1.0f);                            // or Invoke(std::make_shared...)
//
// Events are shared by reference (std::shared_ptr<const T>) and never change after construction;
// build them with std::make_shared so that they can invoke themselves.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/subscription.h"
#include "game/core/abstract_event.h"
#include "game/core/event_fields.h"
#include "game/core/event_pool.h"
#include "game/core/event_queue.h"
#include "game/core/listener.h"

namespace Cindrel {

class EventProcessed;

template <class T>
class Event : public Internal::AbstractEvent {
public:
    // Appends the listener; adding an equal one again makes it run twice per delivery.
    static void AddListener(Listener<T> listener);
    // Removes the last entry equal to the listener; nothing happens when there is none.
    static void RemoveListener(Listener<T> listener);

    template <auto Method, class C>
    static void AddListener(C* target) {
        AddListener(Listener<T>::template Bind<Method>(target));
    }
    template <auto Method, class C>
    static void RemoveListener(C* target) {
        RemoveListener(Listener<T>::template Bind<Method>(target));
    }
    template <auto Function>
    static void AddListener() {
        AddListener(Listener<T>::template Bind<Function>());
    }
    template <auto Function>
    static void RemoveListener() {
        RemoveListener(Listener<T>::template Bind<Function>());
    }
    template <class F>
    requires(std::is_invocable_v<F&, const T&> &&
             !std::is_same_v<std::remove_cv_t<F>, Listener<T>>) static void AddListener(F& callable) {
        AddListener(Listener<T>::BindCallable(callable));
    }
    template <class F>
    requires(std::is_invocable_v<F&, const T&> &&
             !std::is_same_v<std::remove_cv_t<F>, Listener<T>>) static void RemoveListener(F& callable) {
        RemoveListener(Listener<T>::BindCallable(callable));
    }

    // Adds the listener and returns the subscription that removes it: a component keeps it
    // (Keep(LevelStarted::Subscribe<&HomePanel::OnLevelStarted>(this))) instead of removing by hand.
    [[nodiscard]] static engine::Subscription Subscribe(Listener<T> listener) {
        AddListener(listener);
        return engine::Subscription([listener] { RemoveListener(listener); });
    }
    template <auto Method, class C>
    [[nodiscard]] static engine::Subscription Subscribe(C* target) {
        return Subscribe(Listener<T>::template Bind<Method>(target));
    }

    // Raises the event: queues its delivery, then raises EventProcessed for it. From outside any
    // delivery this returns after every event it caused has been delivered; from inside a delivery
    // it returns at once.
    static void Invoke(std::shared_ptr<const T> event);
    // Builds the event from its constructor arguments and raises it.
    template <class... Args>
    static void Raise(Args&&... args) {
        Invoke(std::allocate_shared<const T>(Internal::EventAllocator<T>(), std::forward<Args>(args)...));
    }
    // Raises this instance, which must be owned by a std::shared_ptr.
    void Invoke() const { Invoke(Shared()); }

    // The most recently delivered T, or null.
    [[nodiscard]] static std::shared_ptr<const T> Last() { return std::static_pointer_cast<const T>(GetState().last); }
    [[nodiscard]] static size_t ListenerCount() { return GetState().listeners.size(); }

    [[nodiscard]] std::shared_ptr<const T> Shared() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }

    [[nodiscard]] std::string_view ClassName() const final {
        static_assert(
            requires { std::string_view(T::TypeName); },
            "an event class declares `static constexpr std::string_view TypeName`");
        return T::TypeName;
    }
    [[nodiscard]] bool IsAnalyticsEvent() const final {
        if constexpr (requires { T::AnalyticsEvent; }) {
            return T::AnalyticsEvent;
        } else {
            return false;
        }
    }
    void WriteFields(EventFields& fields) const final {
        static_assert(
            requires(const T& e, EventFields& f) { T::ListFields(e, f); },
            "an event class declares `static void ListFields(const T&, Cindrel::EventFields&)`");
        T::ListFields(static_cast<const T&>(*this), fields);
    }

protected:
    Event() = default;

private:
    struct Entry {
        Listener<T> listener;
        bool removed = false;  // removed during the running delivery, which still calls it
    };
    struct State {
        std::vector<Entry> listeners;
        std::shared_ptr<const Internal::AbstractEvent> last;  // a T
        bool delivering = false;
        bool hasRemoved = false;
        ~State() { destroyed = true; }
    };

    static State& GetState() {
        static State state = [] {
            Internal::RegisterEventClassReset(&ResetState);
            return State{};
        }();
        return state;
    }
    static void ResetState() {
        State& state = GetState();
        state.listeners.clear();
        state.last.reset();
        state.hasRemoved = false;
    }

    static void Deliver(std::shared_ptr<const Internal::AbstractEvent>& event);

    // Components that outlive the bus at process exit may still unsubscribe.
    static inline bool destroyed = false;
};

template <class T>
void Event<T>::AddListener(Listener<T> listener) {
    if (destroyed) {
        return;
    }
    GetState().listeners.push_back(Entry{listener});
}

template <class T>
void Event<T>::RemoveListener(Listener<T> listener) {
    if (destroyed) {
        return;
    }
    State& state = GetState();
    for (size_t i = state.listeners.size(); i-- > 0;) {
        Entry& entry = state.listeners[i];
        if (entry.removed || !(entry.listener == listener)) {
            continue;
        }
        if (state.delivering) {
            entry.removed = true;
            state.hasRemoved = true;
        } else {
            state.listeners.erase(state.listeners.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

template <class T>
void Event<T>::Deliver(std::shared_ptr<const Internal::AbstractEvent>& event) {
    const T& typed = static_cast<const T&>(*event);
    State& state = GetState();
    // Last first, ahead of every listener.
    state.last.swap(event);
    // The list as it stands now is the list of this delivery: later additions wait for the next one.
    struct Delivering {
        State& state;
        explicit Delivering(State& s) : state(s) { state.delivering = true; }
        ~Delivering() {
            state.delivering = false;
            if (state.hasRemoved) {
                std::erase_if(state.listeners, [](const Entry& entry) { return entry.removed; });
                state.hasRemoved = false;
            }
        }
    } delivering(state);
    const size_t count = state.listeners.size();
    for (size_t i = 0; i < count; ++i) {
        const Listener<T> listener = state.listeners[i].listener;
        listener(typed);
    }
}

// Carries the event whose delivery it follows; the bus raises it after every other event.
class EventProcessed final : public Event<EventProcessed> {
public:
    static constexpr std::string_view TypeName = "EventProcessed";

    explicit EventProcessed(std::shared_ptr<const Internal::AbstractEvent> innerEvent)
        : InnerEvent(std::move(innerEvent)) {}

    const std::shared_ptr<const Internal::AbstractEvent> InnerEvent;

    static void ListFields(const EventProcessed& e, EventFields& fields) {
        fields.Add("InnerEvent", e.InnerEvent);
    }
};

template <class T>
void Event<T>::Invoke(std::shared_ptr<const T> event) {
    if (!event) {
        throw std::invalid_argument("Event bus: " + std::string(T::TypeName) +
                                    " was raised with a null event.");
    }
    if constexpr (std::is_same_v<T, EventProcessed>) {
        Internal::EventQueue::Queue(&Event::Deliver, std::move(event));
    } else {
        Internal::EventQueue::Queue(&Event::Deliver, std::shared_ptr<const Internal::AbstractEvent>(event));
        EventProcessed::Invoke(
            std::allocate_shared<const EventProcessed>(Internal::EventAllocator<EventProcessed>(), std::move(event)));
    }
}

}  // namespace Cindrel
