#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/flow/events.h"

// The hub for a component that subscribes when it is created; a scene that lists the component
// before the hub gets an error that says how to fix it.
inline Events& RequireHub(std::string_view who) {
    Events* hub = Events::Instance();
    if (hub == nullptr) {
        throw std::logic_error(std::string(who) +
                               " needs the Events hub when it is created: list Events first in the scene.");
    }
    return *hub;
}
