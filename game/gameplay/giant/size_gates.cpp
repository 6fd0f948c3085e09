#include "game/gameplay/giant/size_gates.h"

#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "game/flow/events.h"
#include "game/flow/game.h"
#include "game/gameplay/giant/player_controller.h"

void SizeGate::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("GigantLeg")) {
        Pass();
    }
}

bool SizeGate::Pass() {
    if (isDestroy) {
        return false;
    }
    isDestroy = true;
    PlayerController::scale = size;
    if (engine::GameObject* object = trigger.Get()) {
        object->SetActive(false);
    }
    if (Game* game = Game::Instance(); game != nullptr && revivePosition) {
        game->revivePosition = revivePosition->Position();
    }
    if (Events* hub = Events::Instance()) {
        switch (size) {
            case Scale::Big:
                hub->Big();
                break;
            case Scale::Small:
                hub->Small();
                break;
            case Scale::Average:
                hub->Average();
                break;
        }
        hub->GatesPassed();
    }
    return true;
}
