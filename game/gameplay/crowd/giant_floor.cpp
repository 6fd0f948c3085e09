/*
 * Sets the collision matrix so that the floor layer meets the giant's layer alone. The change is
 * by layer, so it holds for every object on those layers and not just this one.
 */
#include "game/gameplay/crowd/giant_floor.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

void GiantFloor::Awake() {
    if (GetGameObject().Layer() != FloorLayer) {
        engine::Log::Error("GiantFloor on '" + GetGameObject().Path() + "' is on layer " +
                           std::to_string(GetGameObject().Layer()) + ": put it on layer " +
                           std::to_string(FloorLayer) + ", or men fall onto it instead of through it.");
    }
    for (int layer = 0; layer < engine::PhysicsWorld::LayerCount; ++layer) {
        // The last argument is whether to ignore the pair: false for layer 1, true for the others,
        // the floor's own layer 6 included.
        engine::Physics::IgnoreLayerCollision(FloorLayer, layer, layer != GiantLayer);
    }
}

void GiantFloor::Reflect(engine::TypeBuilder<GiantFloor>& type) {
    (void)type;
}
