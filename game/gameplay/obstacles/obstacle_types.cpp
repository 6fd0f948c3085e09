/*
 * Describes the obstacle components to the engine's reflection and registers them. Each Reflect
 * pairs a text name with a member pointer, and RegisterObstacleTypes then registers the types one
 * by one. The names are plain strings, separate from the members, so renaming a member in code
 * does not rename its field. The pendingReason of the shared base is not among the fields; it
 * starts as TooSmall and changes only through FailLater.
 */
#include "game/gameplay/obstacles/obstacle_types.h"

// GCC 12 reports a false out-of-bounds copy in the asset field codec's type name when it inlines it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/transform.h"
#include "game/gameplay/feel/fail_slow_motion.h"
#include "game/gameplay/obstacles/abuss_cube_trigger.h"
#include "game/gameplay/obstacles/air_fans.h"
#include "game/gameplay/obstacles/bag.h"
#include "game/gameplay/obstacles/breakables.h"
#include "game/gameplay/obstacles/fall_zones.h"
#include "game/gameplay/obstacles/finish.h"
#include "game/gameplay/obstacles/food.h"
#include "game/gameplay/obstacles/giant_material_replacement.h"
#include "game/gameplay/obstacles/scenery.h"
#include "game/gameplay/obstacles/size_test_triggers.h"
#include "game/gameplay/obstacles/speed_increasing.h"

// The brick list is a field although Start also appends the children's bodies, so bricks that are
// not direct children can be listed by hand.
void Wall::Reflect(engine::TypeBuilder<Wall>& type) {
    type.Field("cubes", &Wall::cubes)
        .Field("isDestroy", &Wall::isDestroy)
        .Field("breakEffect", &Wall::breakEffect);
}

void WallForwardTrigger::Reflect(engine::TypeBuilder<WallForwardTrigger>& type) {
    type.Field("isTriggerEnter", &WallForwardTrigger::isTriggerEnter);
}

void GateBigTrigger::Reflect(engine::TypeBuilder<GateBigTrigger>& type) {
    type.Field("isTriggerEnter", &GateBigTrigger::isTriggerEnter);
}

void GateSmallTrigger::Reflect(engine::TypeBuilder<GateSmallTrigger>& type) {
    type.Field("isTriggerEnter", &GateSmallTrigger::isTriggerEnter);
}

void WallsLeftRight::Reflect(engine::TypeBuilder<WallsLeftRight>& type) {
    type.Field("isTriggerEnter", &WallsLeftRight::isTriggerEnter);
}

void MouseHoleCollider::Reflect(engine::TypeBuilder<MouseHoleCollider>& type) {
    type.Field("isTriggerEnter", &MouseHoleCollider::isTriggerEnter);
}

void AbussCubetrigger::Reflect(engine::TypeBuilder<AbussCubetrigger>& type) {
    type.Field("cobe", &AbussCubetrigger::cobe).Field("isTriggerEnter", &AbussCubetrigger::isTriggerEnter);
}

// The two fall zones are held as whole objects rather than as RagdollTrigger components, so
// switching one off takes everything on that object with it.
void Bridge::Reflect(engine::TypeBuilder<Bridge>& type) {
    type.Field("cubes", &Bridge::cubes)
        .Field("ragdollTrigger1", &Bridge::ragdollTrigger1)
        .Field("ragdollTrigger2", &Bridge::ragdollTrigger2)
        .Field("isDestroy", &Bridge::isDestroy);
}

void AirFan::Reflect(engine::TypeBuilder<AirFan>& type) {
    type.Field("isTriggerEnter", &AirFan::isTriggerEnter);
}

void AirFanTop::Reflect(engine::TypeBuilder<AirFanTop>& type) {
    type.Field("isTriggerEnter", &AirFanTop::isTriggerEnter);
}

// There are no fields to describe; the cast to void only marks the parameter as deliberately
// unused.
void AirRotor::Reflect(engine::TypeBuilder<AirRotor>& type) {
    (void)type;
}

// The flag is the one FirstLegContact tests, so a zone whose flag starts out true never answers a
// contact.
void AirFanTrigger::Reflect(engine::TypeBuilder<AirFanTrigger>& type) {
    type.Field("isTriggerEnter", &AirFanTrigger::isTriggerEnter);
}

void RagdollTrigger::Reflect(engine::TypeBuilder<RagdollTrigger>& type) {
    type.Field("isTriggerEnter", &RagdollTrigger::isTriggerEnter);
}

// Either object may be left empty, since Deactivate skips an empty handle; a zone without
// neighbours needs neither.
void FailTrigger::Reflect(engine::TypeBuilder<FailTrigger>& type) {
    type.Field("trigger1", &FailTrigger::trigger1)
        .Field("trigger2", &FailTrigger::trigger2)
        .Field("isTriggerEnter", &FailTrigger::isTriggerEnter);
}

void SpeedIncreasing::Reflect(engine::TypeBuilder<SpeedIncreasing>& type) {
    type.Field("isTriggerEnter", &SpeedIncreasing::isTriggerEnter);
}

// foodType is compared with the giant's size at the moment of contact, not at the start of the
// level. collectTrue plays on a match and collectFalse otherwise, and either may be empty. The 10
// points and the pop-up offsets are constants in code, not fields.
void Food::Reflect(engine::TypeBuilder<Food>& type) {
    type.Field("foodType", &Food::foodType)
        .Field("model", &Food::model)
        .Field("collectTrue", &Food::collectTrue)
        .Field("collectFalse", &Food::collectFalse)
        .Field("isTriggerEnter", &Food::isTriggerEnter);
}

// The speed is in degrees per fixed step, not per second: a value of 1 at 50 steps a second turns
// the food 50 degrees a second, and changing the step rate changes the turning too.
void FoodRotate::Reflect(engine::TypeBuilder<FoodRotate>& type) {
    type.Field("rotateSpeed", &FoodRotate::rotateSpeed);
}

void Bag::Reflect(engine::TypeBuilder<Bag>& type) {
    type.Field("cubes", &Bag::cubes).Field("counter", &Bag::counter);
}

// The order of fireworks is the order of the bursts. isWin is the first-contact flag, set as the
// line is crossed, so it is already true while a bonus run is still going and before Win is
// called.
void Finish::Reflect(engine::TypeBuilder<Finish>& type) {
    type.Field("confetty", &Finish::confetty)
        .Field("fireworks", &Finish::fireworks)
        .Field("isWin", &Finish::isWin);
}

void ActionTrigger::Reflect(engine::TypeBuilder<ActionTrigger>& type) {
    type.Field("animator", &ActionTrigger::animator);
}

// Has no fields either, yet is registered below like the others.
void Cube::Reflect(engine::TypeBuilder<Cube>& type) {
    (void)type;
}

void HideUI::Reflect(engine::TypeBuilder<HideUI>& type) {
    type.Field("hideItems", &HideUI::hideItems);
}

// Start replaces player only when it finds a controller, so a reference set beforehand survives
// otherwise. offset moves both stages: at 5 the fade begins 5 units behind the giant and the
// removal comes at 20. Starting with isTransparent true skips the material swap but not the
// removal.
void GiantMaterialReplacement::Reflect(engine::TypeBuilder<GiantMaterialReplacement>& type) {
    type.Field("mesh", &GiantMaterialReplacement::mesh)
        .Field("transparentMaterial", &GiantMaterialReplacement::transparentMaterial)
        .Field("offset", &GiantMaterialReplacement::offset)
        .Field("player", &GiantMaterialReplacement::player)
        .Field("isTransparent", &GiantMaterialReplacement::isTransparent);
}

// A new obstacle component needs both a Reflect and a line here, as a Reflect on its own registers
// nothing.
void RegisterObstacleTypes() {
    engine::RegisterType<FailSlowMotion>();
    engine::RegisterType<Wall>();
    engine::RegisterType<WallForwardTrigger>();
    engine::RegisterType<GateBigTrigger>();
    engine::RegisterType<GateSmallTrigger>();
    engine::RegisterType<WallsLeftRight>();
    engine::RegisterType<MouseHoleCollider>();
    engine::RegisterType<AbussCubetrigger>();
    engine::RegisterType<Bridge>();
    engine::RegisterType<AirFan>();
    engine::RegisterType<AirFanTop>();
    engine::RegisterType<AirRotor>();
    engine::RegisterType<AirFanTrigger>();
    engine::RegisterType<RagdollTrigger>();
    engine::RegisterType<FailTrigger>();
    engine::RegisterType<SpeedIncreasing>();
    engine::RegisterType<Food>();
    engine::RegisterType<FoodRotate>();
    engine::RegisterType<Bag>();
    engine::RegisterType<Finish>();
    engine::RegisterType<ActionTrigger>();
    engine::RegisterType<Cube>();
    engine::RegisterType<HideUI>();
    engine::RegisterType<GiantMaterialReplacement>();
}
