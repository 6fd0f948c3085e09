#pragma once
// A multicast callback for widgets (a button's onClick, a slider's onValueChanged). Listeners run
// in the order they were added; a listener added while the event runs first runs at the next
// Invoke, one removed while it runs is not called any more. A listener bound to an owner is
// dropped once the owner is destroyed.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/subscription.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    ListenerId AddListener(Listener listener) { return Add(std::move(listener), Life(), false); }
    ListenerId AddListener(const Object& owner, Listener listener) {
        return Add(std::move(listener), owner.GetLife(), true);
    }
    // Adds the listener and returns the subscription that removes it; keep it in the listening
    // component (Component::Keep). Ending it after the widget is gone does nothing.
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        Add(std::move(listener), Life(), false);
        return Subscription([entry = std::weak_ptr<Entry>(entries.back())] {
            if (std::shared_ptr<Entry> live = entry.lock()) {
                live->removed = true;
            }
        });
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(entries, [id](const std::shared_ptr<Entry>& entry) {
            if (entry->id == id) {
                entry->removed = true;
                return true;
            }
            return false;
        });
    }
    void RemoveAllListeners() {
        for (const auto& entry : entries) {
            entry->removed = true;
        }
        entries.clear();
    }
    [[nodiscard]] int ListenerCount() const {
        int count = 0;
        for (const auto& entry : entries) {
            count += entry->Live() ? 1 : 0;
        }
        return count;
    }

    void Invoke(Args... args) {
        std::erase_if(entries, [](const std::shared_ptr<Entry>& entry) { return !entry->Live(); });
        const std::vector<std::shared_ptr<Entry>> running = entries;
        for (const auto& entry : running) {
            if (entry->Live()) {
                entry->listener(args...);
            }
        }
    }

private:
    struct Entry {
        ListenerId id = 0;
        Listener listener;
        Life owner;
        bool owned = false;
        bool removed = false;
        [[nodiscard]] bool Live() const { return !removed && (!owned || owner.Alive()); }
    };

    ListenerId Add(Listener listener, Life owner, bool owned) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId;
        entry->listener = std::move(listener);
        entry->owner = std::move(owner);
        entry->owned = owned;
        entries.push_back(entry);
        return entry->id;
    }

    std::vector<std::shared_ptr<Entry>> entries;
    ListenerId lastId = 0;
};

}  // namespace engine::ui
