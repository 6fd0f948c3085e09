#pragma once
// The speed pad: the giant runs faster from here on.

#include "game/gameplay/obstacles/obstacle_trigger.h"

class SpeedIncreasing : public ObstacleTrigger {
    ENGINE_COMPONENT(SpeedIncreasing)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};
