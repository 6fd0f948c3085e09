/*
 * Exposes the collider, character-controller and rigid-body properties to reflection and hooks
 * physics into the frame, scene loading and state reset. Each property pairs a getter with a
 * setter, so a reflected write goes through the component's setter and not straight to a field.
 * RegisterPhysicsTypes is the entry point: it registers the component types, adds the fixed step
 * and installs the two callbacks that replace the world.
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

void Collider::Reflect(TypeBuilder<Collider>& type) {
    type.Property<bool>("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property<Vector3>("center", &Collider::Center, &Collider::SetCenter);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
    // Base<Collider>() ties the type to the Collider properties, so isTrigger and center are not
    // listed again here or in the other shapes below.
    type.Base<Collider>().Property<Vector3>("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider>().Property<float>("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Property<float>("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Property<float>("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Property<int>("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& type) {
    type.Base<Collider>()
        .Property<float>("radius", &CharacterController::Radius, &CharacterController::SetRadius)
        .Property<float>("height", &CharacterController::Height, &CharacterController::SetHeight)
        .Property<float>("stepOffset", &CharacterController::StepOffset, &CharacterController::SetStepOffset)
        .Property<float>("slopeLimit", &CharacterController::SlopeLimit, &CharacterController::SetSlopeLimit)
        .Property<float>("skinWidth", &CharacterController::SkinWidth, &CharacterController::SetSkinWidth);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type) {
    type.Property<float>("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Property<bool>("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Property<bool>("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
        .Property<float>("drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
        .Property<float>("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
        .Property<RigidbodyConstraints>("constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints);
}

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
    // A function-local static is initialized once, so calling the function again adds no second
    // listener or reset entry.
    static const bool listening = [] {
        SceneManager::AddLoadedListener([](Scene&) { Physics::ResetWorld(); });
        // ResetWorld keeps gravity and the layer matrix, so a full reset has to restore both by
        // hand.
        StateReset::Add("physics", [] {
            Physics::SetGravity({0.0f, -9.81f, 0.0f});
            for (int a = 0; a < 32; ++a) {
                // Starting b at a visits each unordered pair once, a layer with itself included:
                // 32 * 33 / 2 = 528 pairs.
                for (int b = a; b < 32; ++b) {
                    Physics::IgnoreLayerCollision(a, b, false);
                }
            }
            // Comes last, so the empty world is made with the restored settings.
            Physics::ResetWorld();
        });
        return true;
    }();
    (void)listening;
}

}  // namespace engine
