#pragma once
// The obstacles that only test the size and answer: the climbable wall, the big gate, the small
// tunnel, the average frame, the narrow passage between two walls and the mouse hole.

#include "game/gameplay/obstacles/obstacle_trigger.h"

// A tall wall a big giant climbs; any other size runs into it.
class WallForwardTrigger : public ObstacleTrigger {
    ENGINE_COMPONENT(WallForwardTrigger)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};

// A heavy frame only a big giant pushes through.
class GateBigTrigger : public ObstacleTrigger {
    ENGINE_COMPONENT(GateBigTrigger)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};

// A low tunnel only a small giant fits through.
class GateSmallTrigger : public ObstacleTrigger {
    ENGINE_COMPONENT(GateSmallTrigger)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};

// A frame with a hurdle and a lintel: a small giant cannot step over the hurdle, a big one hits the
// lintel; only the average giant passes.
class GateAverageTrigger : public ObstacleTrigger {
    ENGINE_COMPONENT(GateAverageTrigger)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};

// Two walls too close together for a big giant.
class WallsLeftRight : public ObstacleTrigger {
    ENGINE_COMPONENT(WallsLeftRight)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};

// A hole that swallows a small giant; bigger ones step over it without a word.
class MouseHoleCollider : public ObstacleTrigger {
    ENGINE_COMPONENT(MouseHoleCollider)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};
