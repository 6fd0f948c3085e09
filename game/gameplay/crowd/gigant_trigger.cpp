/*
 * Turns the first man's entry into a single PeopleStepped event.
 */
#include "game/gameplay/crowd/gigant_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "game/flow/events.h"

void GigantTrigger::OnTriggerEnter(engine::Collider& other) {
    if (isDestroyPlayer || !other.CompareTag("Player")) {
        return;
    }
    // Set before the event goes out, so men entering behind him cannot raise it again.
    isDestroyPlayer = true;
    if (Events* hub = Events::Instance()) {
        hub->PeopleStepped();
    }
}

void GigantTrigger::Reflect(engine::TypeBuilder<GigantTrigger>& type) {
    type.Field("isDestroyPlayer", &GigantTrigger::isDestroyPlayer);
}
