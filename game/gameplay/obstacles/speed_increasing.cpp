/*
 * Answers the giant's first leg contact by raising SpeedIncreased on the hub; without a hub the
 * contact has no further effect.
 */
#include "game/gameplay/obstacles/speed_increasing.h"

#include "engine/scene/reflection.h"
#include "game/flow/events.h"

void SpeedIncreasing::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->SpeedIncreased();
    }
}

void SpeedIncreasing::Reflect(engine::TypeBuilder<SpeedIncreasing>& type) {
    type.Field("isTriggerEnter", &SpeedIncreasing::isTriggerEnter);
}
