#pragma once
// A scoped subscription: it ends (removes the listener it stands for) when it is destroyed, reset
// or assigned over, and at most once. The bus events, the hub's signals and the widgets' UI events
// all hand one out; a component keeps them (Component::Keep, KeepWhileEnabled) and the scene ends
// them right after its OnDestroy or OnDisable, so no listener outlives its component.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    // The function that removes the listener; it must not throw.
    explicit Subscription(std::function<void()> end) : end(std::move(end)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : end(std::exchange(other.end, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            end = std::exchange(other.end, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (std::function<void()> ending = std::exchange(end, nullptr)) {
            ending();
        }
    }
    [[nodiscard]] bool Active() const { return static_cast<bool>(end); }

private:
    std::function<void()> end;
};

// Subscriptions that end together, the last one first.
class Subscriptions {
public:
    void Add(Subscription subscription) { items.push_back(std::move(subscription)); }
    void Clear() {
        // A listener's removal may add or end others; take the list first.
        std::vector<Subscription> ending = std::move(items);
        items.clear();
        while (!ending.empty()) {
            ending.pop_back();
        }
    }
    [[nodiscard]] bool Empty() const { return items.empty(); }
    ~Subscriptions() { Clear(); }

private:
    std::vector<Subscription> items;
};

}  // namespace engine
