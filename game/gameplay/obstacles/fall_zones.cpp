/*
 * Three triggers that end the run at the giant's first leg contact, each guarded by its own
 * isTriggerEnter flag through FirstLegContact. One raises the failure on the hub at once, one
 * stops the giant first and fails later, and one answers through HitAndFail and switches off its
 * neighbours.
 */
#include "game/gameplay/obstacles/fall_zones.h"

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "game/flow/events.h"
#include "game/flow/game.h"

void AirFanTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->LevelFailed();
        hub->CameraStop();
        hub->BridgeDestroyed();
    }
}

void RagdollTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    // Leaving the running state comes before the delayed failure, so code that checks for InMenu,
    // such as the bonus run's waits, sees the stop 1.2 s ahead of it.
    if (Game* game = Game::Instance()) {
        game->state = State::InMenu;
    }
    if (Events* hub = Events::Instance()) {
        hub->CameraStop();
        hub->BridgeDestroyed();
    }
    Invoke<&ObstacleTrigger::RaiseLevelFailed>(1.2f);
}

void FailTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
    }
    HitAndFail();
    // The other zones hold flags of their own and could still answer the same fall.
    Deactivate(trigger1);
    Deactivate(trigger2);
}

void AirFanTrigger::Reflect(engine::TypeBuilder<AirFanTrigger>& type) {
    type.Field("isTriggerEnter", &AirFanTrigger::isTriggerEnter);
}

void RagdollTrigger::Reflect(engine::TypeBuilder<RagdollTrigger>& type) {
    type.Field("isTriggerEnter", &RagdollTrigger::isTriggerEnter);
}

void FailTrigger::Reflect(engine::TypeBuilder<FailTrigger>& type) {
    type.Field("trigger1", &FailTrigger::trigger1)
        .Field("trigger2", &FailTrigger::trigger2)
        .Field("isTriggerEnter", &FailTrigger::isTriggerEnter);
}
