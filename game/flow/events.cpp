/*
 * Reflects the hub without fields: its signals are wired in code.
 */
#include "game/flow/events.h"

#include "engine/scene/reflection.h"

void Events::Reflect(engine::TypeBuilder<Events>& type) {
    (void)type;
}
