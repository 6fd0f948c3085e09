#pragma once
// Men waiting on the track to join the crowd: each carries the PlayerConnector marker, and the
// group's ConnectTrigger brings them all in when the giant's legs reach it.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}

class PlayerConnector : public engine::Component {
    ENGINE_COMPONENT(PlayerConnector)
};

class ConnectTrigger : public engine::Component {
    ENGINE_COMPONENT(ConnectTrigger)
public:
    // The group whose direct children join; the trigger's own object when empty.
    engine::Ref<engine::Transform> group;
    bool isConnected = false;

    void OnTriggerEnter(engine::Collider& other) override;
    // Calls Connect on every man of the group that carries PlayerConnector.
    void ConnectAll();
};
