/*
 * Lets a gate change the giant's size once. The trigger callback only filters for the leg tag, and
 * Pass does the work. Pass writes the shared size and the revive point before the hub events go
 * out, so listeners already find the new values. The concrete gates differ only in the size they
 * give the base.
 */
#include "game/gameplay/giant/size_gates.h"

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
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
    // Marked before anything else, so the second leg, or a listener that calls Pass again, gets
    // false and changes nothing.
    isDestroy = true;
    PlayerController::scale = size;
    if (engine::GameObject* object = trigger.Get()) {
        object->SetActive(false);
    }
    // A gate without a revive position leaves the earlier point in force.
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

template <class Gate>
void ReflectSizeGate(engine::TypeBuilder<Gate>& type) {
    // These members belong to SizeGate, so the concrete gates register them through this one
    // template. size is left out because the constructors fix it.
    type.Field("isDestroy", &SizeGate::isDestroy)
        .Field("revivePosition", &SizeGate::revivePosition)
        .Field("trigger", &SizeGate::trigger);
}

void Bigx2::Reflect(engine::TypeBuilder<Bigx2>& type) {
    ReflectSizeGate(type);
}

void Smallx2::Reflect(engine::TypeBuilder<Smallx2>& type) {
    ReflectSizeGate(type);
}

void AverageGate::Reflect(engine::TypeBuilder<AverageGate>& type) {
    ReflectSizeGate(type);
}

void Gates::Reflect(engine::TypeBuilder<Gates>& type) {
    (void)type;
}
