/*
 * Hooks physics into the engine: component types, a fixed-step system, and listeners that replace
 * the world on scene load and on a state reset.
 */
#include "engine/physics/physics_module.h"

#include "engine/core/state_reset.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/frame.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace engine {

void RegisterPhysicsTypes() {
    RegisterType<Collider>();
    RegisterType<BoxCollider>();
    RegisterType<SphereCollider>();
    RegisterType<CapsuleCollider>();
    RegisterType<CharacterController>();
    RegisterType<Rigidbody>();
    // After the navigation step, so transforms that agents moved reach the world the same step.
    Frame::AddSystem(
        FramePhase::FixedStep, "physics", [] { Physics::Simulate(Time::FixedDeltaTime()); }, 10);
    // A static initialiser runs once, so calling the function again does not add the listeners
    // twice.
    static const bool listening = [] {
        SceneManager::AddLoadedListener([](Scene&) { Physics::ResetWorld(); });
        StateReset::Add("physics", [] {
            // Gravity and layers are restored before ResetWorld, which copies the stored settings
            // into the new world.
            Physics::SetGravity({0.0f, -9.81f, 0.0f});
            for (int a = 0; a < 32; ++a) {
                for (int b = a; b < 32; ++b) {
                    Physics::IgnoreLayerCollision(a, b, false);
                }
            }
            Physics::ResetWorld();
        });
        return true;
    }();
    (void)listening;
}

}  // namespace engine
