#pragma once
// The ranged fight: from BattleStarted naming its squad until BattleEnded naming it, the squad
// fires a volley every 0.9 s, one bullet from above each of its men still standing, at the
// target. A bullet flies straight at where the target was and is gone after lifeTime seconds
// if it hits nothing.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {
class Template;
}

class Squad;

class Shooting : public engine::Component {
    ENGINE_COMPONENT(Shooting)
public:
    engine::Ref<Squad> squad;
    // A bullet: BulletMoving, tag "Bullet".
    engine::Template* bulletTemplate = nullptr;
    // The last target received.
    engine::Ref<engine::Transform> target;

    static constexpr float VolleyInterval = 0.9f;

    void Awake() override;

    void OnBattleStarted(engine::GameObject* battleSquad, engine::Transform* at);
    void OnBattleEnded(engine::GameObject* battleSquad, engine::Transform* at);

private:
    engine::Routine Fire(engine::Ref<engine::Transform> at);
    void Volley(engine::Transform& at);
};

class BulletMoving : public engine::Component {
    ENGINE_COMPONENT(BulletMoving)
public:
    float speed = 50.0f;
    // Set once when fired.
    engine::Vector3 direction{0.0f};
    // Seconds of game time a bullet flies before it vanishes.
    float lifeTime = 2.0f;

    void SetDirection(const engine::Transform& target);
    void FixedUpdate() override;

private:
    float age = 0.0f;
};
