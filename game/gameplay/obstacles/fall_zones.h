#pragma once
// Zones that end the run whatever the giant's size: beyond the track edge where a side fan blows
// a small giant, beside a bridge, and at the bottom of gaps.

#include "engine/core/object.h"
#include "game/gameplay/obstacles/obstacle_trigger.h"

// Beyond the edge a side fan blows a small giant to: it falls.
class AirFanTrigger : public ObstacleTrigger {
    ENGINE_COMPONENT(AirFanTrigger)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};

// Beside a bridge: the giant stops and falls.
class RagdollTrigger : public ObstacleTrigger {
    ENGINE_COMPONENT(RagdollTrigger)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};

// A deadly zone: the giant dies there. It switches its own box collider off and the two given
// objects (other zones of the same obstacle) with it.
class FailTrigger : public ObstacleTrigger {
    ENGINE_COMPONENT(FailTrigger)
public:
    engine::Ref<engine::GameObject> trigger1;
    engine::Ref<engine::GameObject> trigger2;
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};
