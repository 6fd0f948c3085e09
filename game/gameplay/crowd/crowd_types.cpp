/*
 * Binds the crowd components' content names to their members and registers the types with the
 * engine. RegisterCrowdTypes is the single entry: it registers each type, pulls in the battle
 * types and adds the reset of the crowd's class-wide state. The strings are what content refers
 * to, so renaming one breaks any content that sets it, while a member can be renamed freely.
 */
#include "game/gameplay/crowd/crowd_types.h"

// GCC 12 reports a false out-of-bounds copy in the asset field codec's type name when it inlines it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "engine/animation/animator.h"
#include "engine/core/state_reset.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/text_mesh.h"
#include "engine/render/material.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "game/gameplay/battle/battle_types.h"
#include "game/gameplay/crowd/boards.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/crowd/crowd_follower.h"
#include "game/gameplay/crowd/giant_floor.h"
#include "game/gameplay/crowd/gigant_trigger.h"
#include "game/gameplay/crowd/hole.h"
#include "game/gameplay/crowd/man_animation.h"
#include "game/gameplay/crowd/man_counter.h"
#include "game/gameplay/crowd/man_facing.h"
#include "game/gameplay/crowd/player_connector.h"
#include "game/gameplay/crowd/player_destroyer.h"
#include "game/gameplay/crowd/player_navigation.h"

// The agent named here is the one Men::AgentOf prefers; one found on the man's object is only the
// fallback.
void PlayerNavigation::Reflect(engine::TypeBuilder<PlayerNavigation>& type) {
    type.Field("navMesh", &PlayerNavigation::navMesh)
        .Field("animator", &PlayerNavigation::animator)
        .Field("meshRenderer", &PlayerNavigation::meshRenderer)
        .Field("playerMaterial", &PlayerNavigation::playerMaterial);
}

// Nothing to set: the list and the centre are class-wide and filled at run time by Awake, Start
// and the hub events.
void Crowd::Reflect(engine::TypeBuilder<Crowd>& type) {
    (void)type;
}

// The height of the offset has no effect, as the follower reads only x and z.
void CrowdFollower::Reflect(engine::TypeBuilder<CrowdFollower>& type) {
    type.Field("offset", &CrowdFollower::offset);
}

// Only the tuning values, the text and its format are exposed. The shown number, the running
// sequence and the text's default scale are worked out at run time and would be overwritten by
// Start.
void ManCounter::Reflect(engine::TypeBuilder<ManCounter>& type) {
    type.Field("animationDuration", &ManCounter::animationDuration)
        .Field("scaleDuration", &ManCounter::scaleDuration)
        .Field("scale", &ManCounter::scale)
        .Field("counter", &ManCounter::counter)
        .Field("formatString", &ManCounter::formatString);
}

// With no animator set, the man's delayed start passes without a trigger.
void ManAnimation::Reflect(engine::TypeBuilder<ManAnimation>& type) {
    type.Field("animator", &ManAnimation::animator);
}

// Both are rates per second and are multiplied by the fixed step when used, so they hold whatever
// the step length.
void ManFacing::Reflect(engine::TypeBuilder<ManFacing>& type) {
    type.Field("turnSpeed", &ManFacing::turnSpeed).Field("minimumSpeed", &ManFacing::minimumSpeed);
}

void PlayerDestroyer::Reflect(engine::TypeBuilder<PlayerDestroyer>& type) {
    type.Field("bloodTemplate", &PlayerDestroyer::bloodTemplate)
        .Field("bloodParticles", &PlayerDestroyer::bloodParticles)
        .Field("isDestroy", &PlayerDestroyer::isDestroy);
}

void Hole::Reflect(engine::TypeBuilder<Hole>& type) {
    // "type" names the component class in content, so the hole's type is read as "holeType".
    type.Field("holeType", &Hole::type).Field("isDestroyPlayer", &Hole::isDestroyPlayer);
}

// The two layers are compile-time constants; the object's own layer has to match FloorLayer, which
// Awake checks.
void GiantFloor::Reflect(engine::TypeBuilder<GiantFloor>& type) {
    (void)type;
}

void BoardTrigger::Reflect(engine::TypeBuilder<BoardTrigger>& type) {
    type.Field("isDestroyPlayer", &BoardTrigger::isDestroyPlayer);
}

void BoardEndTrigger::Reflect(engine::TypeBuilder<BoardEndTrigger>& type) {
    type.Field("isDestroyPlayer", &BoardEndTrigger::isDestroyPlayer);
}

// A zone whose flag is set in content counts as already used and never halts the crowd.
void GigantTrigger::Reflect(engine::TypeBuilder<GigantTrigger>& type) {
    type.Field("isDestroyPlayer", &GigantTrigger::isDestroyPlayer);
}

// A bare marker: ConnectTrigger checks only that a man carries it.
void PlayerConnector::Reflect(engine::TypeBuilder<PlayerConnector>& type) {
    (void)type;
}

// Leave group empty to have the trigger's own children join. A trigger loaded with isConnected set
// ignores every leg.
void ConnectTrigger::Reflect(engine::TypeBuilder<ConnectTrigger>& type) {
    type.Field("group", &ConnectTrigger::group).Field("isConnected", &ConnectTrigger::isConnected);
}

// Call it before loading content that names these components. A new crowd component needs its own
// line here as well as a Reflect.
void RegisterCrowdTypes() {
    engine::RegisterType<PlayerNavigation>();
    engine::RegisterType<Crowd>();
    engine::RegisterType<CrowdFollower>();
    engine::RegisterType<ManCounter>();
    engine::RegisterType<ManAnimation>();
    engine::RegisterType<ManFacing>();
    engine::RegisterType<PlayerDestroyer>();
    engine::RegisterType<Hole>();
    engine::RegisterType<GiantFloor>();
    engine::RegisterType<BoardTrigger>();
    engine::RegisterType<BoardEndTrigger>();
    engine::RegisterType<GigantTrigger>();
    engine::RegisterType<PlayerConnector>();
    engine::RegisterType<ConnectTrigger>();
    RegisterBattleTypes();
    // The list and centre are static and outlive any one crowd, so a state reset has to clear them
    // explicitly.
    engine::StateReset::Add("crowd", [] { Crowd::ResetForTests(); });
}
