#include "game/gameplay/obstacles/fall_zones.h"

#include "engine/physics/collider.h"
#include "game/flow/events.h"
#include "game/flow/game.h"

void AirFanTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->Fail(FailReason::TooSmall);
        hub->CameraStop();
        hub->BridgeDestroyed();
    }
}

void RagdollTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (Game* game = Game::Instance()) {
        game->state = State::InMenu;
    }
    if (Events* hub = Events::Instance()) {
        hub->CameraStop();
        hub->BridgeDestroyed();
    }
    FailLater(FailReason::Fell, 1.2f);
}

void FailTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (engine::BoxCollider* box = GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(false);
    }
    HitAndFail(FailReason::Fell);
    Deactivate(trigger1);
    Deactivate(trigger2);
}
