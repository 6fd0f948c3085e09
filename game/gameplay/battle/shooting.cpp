/*
 * Lets a squad fire at the player between two hub events. A coroutine on the squad's object
 * launches one volley per interval, with one bullet from each man still alive. Each bullet gets
 * its direction once, then flies on its own until its lifetime runs out.
 */
#include "game/gameplay/battle/shooting.h"

#include <string>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/battle/squad.h"

void Shooting::Awake() {
    Events& hub = RequireHub("Shooting");
    Keep(hub.BattleStarted.Subscribe<&Shooting::OnBattleStarted>(this));
    Keep(hub.BattleEnded.Subscribe<&Shooting::OnBattleEnded>(this));
}

void Shooting::OnBattleStarted(engine::GameObject* battleSquad, engine::Transform* at) {
    target = at;
    // The event reaches every squad's Shooting, so only the one on the named object opens fire;
    // the target above is recorded by all of them.
    if (battleSquad == &GetGameObject()) {
        StartCoroutine(Fire(at));
    }
}

void Shooting::OnBattleEnded(engine::GameObject* battleSquad, engine::Transform* at) {
    (void)at;
    if (battleSquad == &GetGameObject()) {
        StopAllCoroutines();
    }
}

// Holds the target as a reference that is checked before each volley. When the target is gone the
// loop keeps waiting without firing, until the coroutines are stopped.
engine::Routine Shooting::Fire(engine::Ref<engine::Transform> at) {
    while (true) {
        if (engine::Transform* aim = at.Get()) {
            Volley(*aim);
        }
        co_await engine::WaitForSeconds(VolleyInterval);
    }
}

void Shooting::Volley(engine::Transform& at) {
    const Squad* men = squad.Get();
    if (men == nullptr || bulletTemplate == nullptr) {
        return;
    }
    for (const engine::Ref<engine::GameObject>& man : men->people) {
        const engine::GameObject* shooter = man.Get();
        // A man already marked for destruction is still in the list but no longer shoots.
        if (shooter == nullptr || shooter->PendingDestroy()) {
            continue;
        }
        // Bullets start 2 units above the man's position.
        const engine::Vector3 from = shooter->GetTransform().Position() + engine::Vector3(0.0f, 2.0f, 0.0f);
        try {
            engine::GameObject& bullet = engine::Instantiate(*bulletTemplate, from, engine::math::Identity());
            if (BulletMoving* moving = bullet.GetComponent<BulletMoving>()) {
                moving->SetDirection(at);
            }
        } catch (const engine::ContentError& error) {
            engine::Log::Error("Shooting on '" + GetGameObject().Path() + "' cannot fire: " + error.what());
            // Ends the firing, so a broken template is not reported again at each volley.
            StopAllCoroutines();
            return;
        }
    }
}

void BulletMoving::SetDirection(const engine::Transform& target) {
    // Taken at launch from the bullet's own position, so the bullet does not follow a target that
    // moves later.
    direction = target.Position() - GetTransform().Position();
}

void BulletMoving::FixedUpdate() {
    const float step = engine::Time::FixedDeltaTime();
    // A zero vector cannot be normalized. Such a bullet stays in place but still ages and is
    // destroyed.
    if (direction != engine::Vector3(0.0f)) {
        GetTransform().Translate(glm::normalize(direction) * speed * step, engine::Space::World);
    }
    age += step;
    if (age >= lifeTime) {
        engine::Destroy(GetGameObject());
    }
}

void Shooting::Reflect(engine::TypeBuilder<Shooting>& type) {
    type.Field("squad", &Shooting::squad)
        .Field("bulletTemplate", &Shooting::bulletTemplate)
        .Field("target", &Shooting::target);
}

void BulletMoving::Reflect(engine::TypeBuilder<BulletMoving>& type) {
    type.Field("speed", &BulletMoving::speed)
        .Field("direction", &BulletMoving::direction)
        .Field("lifeTime", &BulletMoving::lifeTime);
}
