#pragma once
// Food on the track: food of the giant's current size scores 10, any other food costs 10 (the
// score never goes below 0, and reaching 0 makes the giant sick).

#include "engine/core/object.h"
#include "game/gameplay/obstacles/obstacle_trigger.h"

namespace engine {
class ParticleSystem;
}

class Food : public ObstacleTrigger {
    ENGINE_COMPONENT(Food)
public:
    // The size this food is good for.
    Scale foodType = Scale::Average;
    // The visible food, hidden when it is eaten.
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::ParticleSystem> collectTrue;
    engine::Ref<engine::ParticleSystem> collectFalse;
    bool isTriggerEnter = false;

    // Where the score change is reported, from the food: to the side and up.
    static constexpr float ScoreSideOffset = 2.0f;
    static constexpr float ScoreHeight = 2.0f;

    void OnTriggerEnter(engine::Collider& other) override;
};

// Turns the food on the spot about the world's up axis, rotateSpeed degrees per fixed step.
class FoodRotate : public engine::Component {
    ENGINE_COMPONENT(FoodRotate)
public:
    float rotateSpeed = 1.0f;
    void FixedUpdate() override;
};
