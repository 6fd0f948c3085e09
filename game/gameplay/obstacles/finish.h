#pragma once
// The finish line: the win camera at once, the win half a second later (or, in a level with a
// finish bonus, when the bonus run ends), confetti and a round of fireworks, and normal speed
// again (a melee battle may have slowed the game down).

#include <vector>

#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "game/gameplay/obstacles/obstacle_trigger.h"

class CustomLevel;
namespace engine {
class ParticleSystem;
}

class Finish : public ObstacleTrigger {
    ENGINE_COMPONENT(Finish)
public:
    engine::Ref<engine::ParticleSystem> confetty;
    // Bursts shown in turn with the fireworks' feedback; may be empty.
    std::vector<engine::Ref<engine::ParticleSystem>> fireworks;
    bool isWin = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Win();

private:
    void OnLevelSpawned(CustomLevel* level);
    engine::Routine Fireworks();
};
