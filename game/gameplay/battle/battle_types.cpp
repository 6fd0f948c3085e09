/*
 * Describes the battle components to the engine's type registry. Each Reflect pairs field names
 * with member pointers, and RegisterBattleTypes hands over every type that has a Reflect here. A
 * new component needs both. The names are plain strings, so renaming a member does not rename its
 * field.
 */
#include "game/gameplay/battle/battle_types.h"

// GCC 12 reports a false out-of-bounds copy in the asset field codec's type name when it inlines it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"
#include "game/gameplay/battle/battle_triggers.h"
#include "game/gameplay/battle/gigant_moving.h"
#include "game/gameplay/battle/health.h"
#include "game/gameplay/battle/melee_triggers.h"
#include "game/gameplay/battle/shooting.h"
#include "game/gameplay/battle/squad.h"

void Squad::Reflect(engine::TypeBuilder<Squad>& type) {
    type.Field("people", &Squad::people);
}

void SquadMoving::Reflect(engine::TypeBuilder<SquadMoving>& type) {
    type.Field("controller", &SquadMoving::controller).Field("speed", &SquadMoving::speed);
}

void GigantMoving::Reflect(engine::TypeBuilder<GigantMoving>& type) {
    type.Field("controller", &GigantMoving::controller)
        .Field("animator", &GigantMoving::animator)
        .Field("speed", &GigantMoving::speed);
}

// The squad here is the Squad component, since the trigger calls Attack and Fear on it. A flag
// that starts true makes the trigger ignore every contact.
void BattleTrigger::Reflect(engine::TypeBuilder<BattleTrigger>& type) {
    type.Field("squad", &BattleTrigger::squad).Field("isDestroyPlayer", &BattleTrigger::isDestroyPlayer);
}

// Here and in the end trigger the squad is a game object, because Shooting compares it with its
// own object to tell whether the event is meant for it.
void BattleStartTrigger::Reflect(engine::TypeBuilder<BattleStartTrigger>& type) {
    type.Field("squad", &BattleStartTrigger::squad)
        .Field("isDestroyPlayer", &BattleStartTrigger::isDestroyPlayer);
}

void BattleEndTrigger::Reflect(engine::TypeBuilder<BattleEndTrigger>& type) {
    type.Field("squad", &BattleEndTrigger::squad)
        .Field("isDestroyPlayer", &BattleEndTrigger::isDestroyPlayer);
}

// The target is what the crowd is sent at, and the giant is only passed along with the event.
void BattleStartTriggerMelee::Reflect(engine::TypeBuilder<BattleStartTriggerMelee>& type) {
    type.Field("target", &BattleStartTriggerMelee::target)
        .Field("giant", &BattleStartTriggerMelee::giant)
        .Field("isDestroyPlayer", &BattleStartTriggerMelee::isDestroyPlayer);
}

void BattleEndTriggerMelee::Reflect(engine::TypeBuilder<BattleEndTriggerMelee>& type) {
    type.Field("target", &BattleEndTriggerMelee::target)
        .Field("giant", &BattleEndTriggerMelee::giant)
        .Field("isDestroyPlayer", &BattleEndTriggerMelee::isDestroyPlayer);
}

void Fighting::Reflect(engine::TypeBuilder<Fighting>& type) {
    type.Field("target", &Fighting::target);
}

void Shooting::Reflect(engine::TypeBuilder<Shooting>& type) {
    type.Field("squad", &Shooting::squad)
        .Field("bulletTemplate", &Shooting::bulletTemplate)
        .Field("target", &Shooting::target);
}

// The direction is overwritten when a shot is fired. The bullet's age is left out, so it is no
// field of the type and starts from zero. With the defaults, speed 50 and lifeTime 2, a bullet
// covers about 100 units.
void BulletMoving::Reflect(engine::TypeBuilder<BulletMoving>& type) {
    type.Field("speed", &BulletMoving::speed)
        .Field("direction", &BulletMoving::direction)
        .Field("lifeTime", &BulletMoving::lifeTime);
}

// The value matters only when no slider is set, and the bar may be absent in either case.
void Health::Reflect(engine::TypeBuilder<Health>& type) {
    type.Field("hit", &Health::hit)
        .Field("slider", &Health::slider)
        .Field("bar", &Health::bar)
        .Field("value", &Health::value);
}

// The health is a reference, so the collider that is hit can sit on another object than the Health
// it wears down.
void HitTrigger::Reflect(engine::TypeBuilder<HitTrigger>& type) {
    type.Field("health", &HitTrigger::health);
}

void RegisterBattleTypes() {
    engine::RegisterType<Squad>();
    engine::RegisterType<SquadMoving>();
    engine::RegisterType<GigantMoving>();
    engine::RegisterType<BattleTrigger>();
    engine::RegisterType<BattleStartTrigger>();
    engine::RegisterType<BattleEndTrigger>();
    engine::RegisterType<BattleStartTriggerMelee>();
    engine::RegisterType<BattleEndTriggerMelee>();
    engine::RegisterType<Fighting>();
    engine::RegisterType<Shooting>();
    engine::RegisterType<BulletMoving>();
    engine::RegisterType<Health>();
    engine::RegisterType<HitTrigger>();
}
