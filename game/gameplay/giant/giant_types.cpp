/*
 * Describes the giant's components to the type registry and registers them. Each Reflect ties a
 * name to a member, and RegisterGiantTypes hands the types over in one call, which also installs a
 * reset for the static state the components share. The component headers only forward-declare
 * engine types such as ParticleSystem and Rigidbody, so their full definitions are included here.
 * The compiler checks the member pointers but not the name strings, so a renamed member needs its
 * string considered separately.
 */
#include "game/gameplay/giant/giant_types.h"

#include "engine/core/state_reset.h"
// GCC 12 reports a false out-of-bounds copy in the asset field codec's type name when it inlines it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/transform.h"
#include "game/gameplay/giant/animation_controller.h"
#include "game/gameplay/giant/bone_attachment.h"
#include "game/gameplay/giant/course_lookout.h"
#include "game/gameplay/giant/giant_scaler.h"
#include "game/gameplay/giant/level_auto_start.h"
#include "game/gameplay/giant/material_interpolation.h"
#include "game/gameplay/giant/phisics_controller.h"
#include "game/gameplay/giant/player_changer.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_drag.h"
#include "game/gameplay/giant/player_intoxication.h"
#include "game/gameplay/giant/player_mover.h"
#include "game/gameplay/giant/player_moving.h"
#include "game/gameplay/giant/ragdoll_control.h"
#include "game/gameplay/giant/size_gates.h"

// The static movingTransform is not a field of one component and is left out; the reset in
// RegisterGiantTypes clears it.
void PlayerMoving::Reflect(engine::TypeBuilder<PlayerMoving>& type) {
    type.Field("speed", &PlayerMoving::speed)
        .Field("direction", &PlayerMoving::direction)
        .Field("isMoving", &PlayerMoving::isMoving);
}

// Only members of the single component are listed. The static scale and playerTransform belong to
// the class as a whole and are handled by the reset at the end of RegisterGiantTypes.
void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& type) {
    type.Field("wrapper", &PlayerController::wrapper)
        .Field("hitTransform", &PlayerController::hitTransform)
        .Field("lineDistance", &PlayerController::lineDistance)
        .Field("touchPosition", &PlayerController::touchPosition)
        .Field("deltaPosition", &PlayerController::deltaPosition)
        .Field("isDrag", &PlayerController::isDrag);
}

// The corridor width is registered here separately from the one in PlayerController, so each
// component type has its own entry for it.
void PlayerDrag::Reflect(engine::TypeBuilder<PlayerDrag>& type) {
    type.Field("lineDistance", &PlayerDrag::lineDistance)
        .Field("touchPosition", &PlayerDrag::touchPosition)
        .Field("deltaPosition", &PlayerDrag::deltaPosition);
}

void GiantScaler::Reflect(engine::TypeBuilder<GiantScaler>& type) {
    type.Field("big", &GiantScaler::big)
        .Field("medium", &GiantScaler::medium)
        .Field("small", &GiantScaler::small)
        .Field("transformation", &GiantScaler::transformation)
        .Field("scale", &GiantScaler::scale);
}

void MaterialInterpolation::Reflect(engine::TypeBuilder<MaterialInterpolation>& type) {
    type.Field("materialBig", &MaterialInterpolation::materialBig)
        .Field("materialSmall", &MaterialInterpolation::materialSmall)
        .Field("materialAverage", &MaterialInterpolation::materialAverage)
        .Field("isActive", &MaterialInterpolation::isActive);
}

void PlayerIntoxication::Reflect(engine::TypeBuilder<PlayerIntoxication>& type) {
    type.Field("big", &PlayerIntoxication::big).Field("small", &PlayerIntoxication::small);
}

void PlayerChanger::Reflect(engine::TypeBuilder<PlayerChanger>& type) {
    type.Field("scaler", &PlayerChanger::scaler)
        .Field("bigPlayers", &PlayerChanger::bigPlayers)
        .Field("smallPlayers", &PlayerChanger::smallPlayers);
}

namespace {

// Shares one field list between the size gates. It is a template because each gate brings its own
// TypeBuilder type, while the member pointers name SizeGate, so a Gate has to derive from
// SizeGate. A field added here appears on both Bigx2 and Smallx2.
template <class Gate>
void ReflectSizeGate(engine::TypeBuilder<Gate>& type) {
    type.Field("isDestroy", &SizeGate::isDestroy)
        .Field("revivePosition", &SizeGate::revivePosition)
        .Field("trigger", &SizeGate::trigger);
}

}  // namespace

void Bigx2::Reflect(engine::TypeBuilder<Bigx2>& type) {
    ReflectSizeGate(type);
}

void Smallx2::Reflect(engine::TypeBuilder<Smallx2>& type) {
    ReflectSizeGate(type);
}

// Registers no fields; the cast only marks the parameter as used, so the compiler does not warn
// about it.
void Gates::Reflect(engine::TypeBuilder<Gates>& type) {
    (void)type;
}

// The registered animator is only a starting value: GiantScaler::Swap replaces it with the
// Animator of the model it shows.
void AnimationController::Reflect(engine::TypeBuilder<AnimationController>& type) {
    type.Field("animator", &AnimationController::animator)
        .Field("explosion", &AnimationController::explosion)
        .Field("state", &AnimationController::state);
}

void PlayerMover::Reflect(engine::TypeBuilder<PlayerMover>& type) {
    (void)type;
}

void PhisicsController::Reflect(engine::TypeBuilder<PhisicsController>& type) {
    type.Field("rb", &PhisicsController::rb);
}

// The strings are the names the registry knows, so their spelling counts, `allRigidbodys` and
// `deletedRigidbodys` included.
void RagdollControl::Reflect(engine::TypeBuilder<RagdollControl>& type) {
    type.Field("animator", &RagdollControl::animator)
        .Field("allRigidbodys", &RagdollControl::allRigidbodys)
        .Field("deletedRigidbodys", &RagdollControl::deletedRigidbodys);
}

void BoneAttachment::Reflect(engine::TypeBuilder<BoneAttachment>& type) {
    type.Field("bone", &BoneAttachment::bone);
}

void LevelAutoStart::Reflect(engine::TypeBuilder<LevelAutoStart>& type) {
    type.Field("delay", &LevelAutoStart::delay);
}

// The survey, the spawner reference and the frame number are working state of the running level,
// so none of them is registered.
void CourseLookout::Reflect(engine::TypeBuilder<CourseLookout>& type) {
    (void)type;
}

// A new giant component needs both a Reflect and a line here. SizeGate has no line of its own, as
// its fields arrive through the gates that use ReflectSizeGate.
void RegisterGiantTypes() {
    engine::RegisterType<PlayerMoving>();
    engine::RegisterType<PlayerController>();
    engine::RegisterType<PlayerDrag>();
    engine::RegisterType<GiantScaler>();
    engine::RegisterType<MaterialInterpolation>();
    engine::RegisterType<PlayerIntoxication>();
    engine::RegisterType<PlayerChanger>();
    engine::RegisterType<Bigx2>();
    engine::RegisterType<Smallx2>();
    engine::RegisterType<Gates>();
    engine::RegisterType<AnimationController>();
    engine::RegisterType<PlayerMover>();
    engine::RegisterType<PhisicsController>();
    engine::RegisterType<RagdollControl>();
    engine::RegisterType<BoneAttachment>();
    engine::RegisterType<LevelAutoStart>();
    engine::RegisterType<CourseLookout>();
    // Statics outlive the components, so values from an earlier run would otherwise carry over. A
    // scale left at Small, for example, would make PhisicsController choose the stronger side push
    // for a giant that is average again. The lambda captures nothing and depends on no live
    // component.
    engine::StateReset::Add("giant", [] {
        PlayerController::scale = Scale::Average;
        PlayerController::playerTransform = nullptr;
        PlayerMoving::movingTransform = nullptr;
    });
}
