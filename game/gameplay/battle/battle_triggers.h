#pragma once
// The zones where the giant meets a squad: the start of the shooting, the meeting itself (a small
// giant is charged and loses, a bigger one scares the squad off and passes) and the end of the
// squad's zone. Each acts at the giant's first contact only.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}

class Squad;

class BattleTrigger : public engine::Component {
    ENGINE_COMPONENT(BattleTrigger)
public:
    engine::Ref<Squad> squad;
    bool isDestroyPlayer = false;

    void OnTriggerEnter(engine::Collider& other) override;

    void RaiseLevelFailed();
    void RaiseSuccess();
};

// Starts the squad's shooting at the player (BattleStarted).
class BattleStartTrigger : public engine::Component {
    ENGINE_COMPONENT(BattleStartTrigger)
public:
    engine::Ref<engine::GameObject> squad;
    bool isDestroyPlayer = false;

    void OnTriggerEnter(engine::Collider& other) override;
};

// Stops the squad's shooting (BattleEnded).
class BattleEndTrigger : public engine::Component {
    ENGINE_COMPONENT(BattleEndTrigger)
public:
    engine::Ref<engine::GameObject> squad;
    bool isDestroyPlayer = false;

    void OnTriggerEnter(engine::Collider& other) override;
};
