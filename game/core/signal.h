#pragma once
// A multicast callback field: subscribers run at once, on the raiser's stack, in subscription
// order; no queue, no Last, no EventProcessed. A subscriber is a (target, method) pair like a bus
// listener, and Remove takes away the last equal entry. A raise calls the subscribers as they were
// when it started, so a subscriber removed during a raise still runs in it.
//
//   Cindrel::Signal<int> PeopleCountChanged;
//   Keep(hub.PeopleCountChanged.Subscribe<&ManCounter::OnPeopleCountChanged>(this));
//   hub.PeopleCountChanged(12);

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/subscription.h"
#include "game/core/listener.h"

namespace Cindrel {

template <class... Args>
class Signal {
public:
    class Callback {
    public:
        void operator()(Args... args) const { thunk(target, args...); }
        bool operator==(const Callback& other) const = default;

    private:
        friend class Signal;
        using Thunk = void (*)(void*, Args...);
        Callback(void* boundTarget, Thunk boundThunk) : target(boundTarget), thunk(boundThunk) {}
        void* target;
        Thunk thunk;
    };

    template <auto Method, class U>
    [[nodiscard]] static Callback Bind(U* target) {
        using C = typename Internal::MemberOf<decltype(Method)>::Class;
        C* owner = target;
        return Callback(const_cast<void*>(static_cast<const void*>(owner)), [](void* object, Args... args) {
            std::invoke(Method, static_cast<C*>(object), args...);
        });
    }
    template <auto Function>
    [[nodiscard]] static Callback Bind() {
        return Callback(nullptr, [](void*, Args... args) { std::invoke(Function, args...); });
    }
    // The callable must outlive its subscription; it is identified by its address.
    template <class F>
    requires std::is_invocable_v<F&, Args...>
    [[nodiscard]] static Callback BindCallable(F& callable) {
        return Callback(const_cast<void*>(static_cast<const void*>(&callable)),
                        [](void* object, Args... args) { std::invoke(*static_cast<F*>(object), args...); });
    }

    Signal() = default;
    // A subscription refers to its signal: a signal is neither copied nor moved.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Adds the subscriber and returns the subscription that removes it; it does nothing once the
    // signal (its hub) is gone.
    [[nodiscard]] engine::Subscription Subscribe(Callback callback) {
        Add(callback);
        return engine::Subscription([this, alive = std::weak_ptr<const bool>(life), callback] {
            if (!alive.expired()) {
                Remove(callback);
            }
        });
    }
    template <auto Method, class U>
    [[nodiscard]] engine::Subscription Subscribe(U* target) {
        return Subscribe(Bind<Method>(target));
    }

    void Add(Callback callback) { callbacks.push_back(callback); }
    void Remove(Callback callback) {
        auto found = std::find(callbacks.rbegin(), callbacks.rend(), callback);
        if (found != callbacks.rend()) {
            callbacks.erase(std::next(found).base());
        }
    }

    template <auto Method, class U>
    void Add(U* target) {
        Add(Bind<Method>(target));
    }
    template <auto Method, class U>
    void Remove(U* target) {
        Remove(Bind<Method>(target));
    }
    template <auto Function>
    void Add() {
        Add(Bind<Function>());
    }
    template <auto Function>
    void Remove() {
        Remove(Bind<Function>());
    }
    template <class F>
    requires(std::is_invocable_v<F&, Args...> &&
             !std::is_same_v<std::remove_cv_t<F>, Callback>) void Add(F& callable) {
        Add(BindCallable(callable));
    }
    template <class F>
    requires(std::is_invocable_v<F&, Args...> &&
             !std::is_same_v<std::remove_cv_t<F>, Callback>) void Remove(F& callable) {
        Remove(BindCallable(callable));
    }

    // Calls every subscriber; nothing happens when there is none.
    void operator()(Args... args) const {
        if (callbacks.empty()) {
            return;
        }
        const std::vector<Callback> snapshot = callbacks;
        for (const Callback& callback : snapshot) {
            callback(args...);
        }
    }

    [[nodiscard]] bool HasSubscribers() const { return !callbacks.empty(); }
    [[nodiscard]] size_t Count() const { return callbacks.size(); }

private:
    std::vector<Callback> callbacks;
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
};

}  // namespace Cindrel
