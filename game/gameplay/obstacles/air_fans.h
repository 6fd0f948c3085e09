#pragma once
// Fans: a side fan that pushes the giant sideways (a small giant far off the track), an updraft
// fan that lifts it over a gap (a big giant crashes), and the spinning rotor on a fan housing.
// Both fans also throw every man of the crowd that enters them off navigation.

#include "game/gameplay/obstacles/obstacle_trigger.h"

class AirFan : public ObstacleTrigger {
    ENGINE_COMPONENT(AirFan)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};

class AirFanTop : public ObstacleTrigger {
    ENGINE_COMPONENT(AirFanTop)
public:
    bool isTriggerEnter = false;
    void OnTriggerEnter(engine::Collider& other) override;
};

// Turns 10 degrees about its own right axis every frame, so it spins faster at higher frame rates.
class AirRotor : public engine::Component {
    ENGINE_COMPONENT(AirRotor)
public:
    void Update() override;
};
