#pragma once
// A board the men ride: at its start a man leaves navigation for physics (a solid capsule on an
// upright body), at its end he walks again and regroups.

#include "engine/scene/component.h"

namespace engine {
class Collider;
}

class BoardTrigger : public engine::Component {
    ENGINE_COMPONENT(BoardTrigger)
public:
    // Every man is taken; the flag is never set.
    bool isDestroyPlayer = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

class BoardEndTrigger : public engine::Component {
    ENGINE_COMPONENT(BoardEndTrigger)
public:
    bool isDestroyPlayer = false;

    static constexpr float RegroupTime = 0.2f;

    void OnTriggerEnter(engine::Collider& other) override;
};
