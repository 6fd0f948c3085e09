#pragma once
// The zone where an enemy giant stamps: the first man to enter it makes the whole crowd halt for
// 2 s before it regroups.

#include "engine/scene/component.h"

namespace engine {
class Collider;
}

class GigantTrigger : public engine::Component {
    ENGINE_COMPONENT(GigantTrigger)
public:
    bool isDestroyPlayer = false;

    void OnTriggerEnter(engine::Collider& other) override;
};
