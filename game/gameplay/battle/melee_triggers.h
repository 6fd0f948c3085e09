#pragma once
// The crowd's melee with an enemy giant: the first man into the start zone slows the whole game
// to 80 % and sends the crowd at the target; the first man into the end zone restores the speed
// and calls the crowd back. (The finish line also restores it; a level lost during a melee keeps
// the slow motion until one of the two does, or until the level goes, so the next run is never
// slowed.)

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}

class BattleStartTriggerMelee : public engine::Component {
    ENGINE_COMPONENT(BattleStartTriggerMelee)
public:
    // Where the crowd charges.
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> giant;
    bool isDestroyPlayer = false;

    static constexpr float MeleeTimeScale = 0.8f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
};

class BattleEndTriggerMelee : public engine::Component {
    ENGINE_COMPONENT(BattleEndTriggerMelee)
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> giant;
    bool isDestroyPlayer = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

// The crowd's side of the melee: charge at the start, regroup at the end.
class Fighting : public engine::Component {
    ENGINE_COMPONENT(Fighting)
public:
    // The last melee target.
    engine::Ref<engine::Transform> target;

    void Awake() override;

    void OnBattleStarted(engine::GameObject* giant, engine::Transform* at);
    void OnBattleEnded(engine::GameObject* giant, engine::Transform* at);
};
