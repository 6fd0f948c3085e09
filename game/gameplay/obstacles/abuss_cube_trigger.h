#pragma once
// The yellow block at the edge of an abyss: a big giant shoves it forward over the gap, where it
// drops in and becomes the floor; any other size runs into it.

#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "game/gameplay/obstacles/obstacle_trigger.h"

class AbussCubetrigger : public ObstacleTrigger {
    ENGINE_COMPONENT(AbussCubetrigger)
public:
    // The block that slides away.
    engine::Ref<engine::Transform> cobe;
    bool isTriggerEnter = false;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Slide();
};
