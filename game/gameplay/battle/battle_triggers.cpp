/*
 * Turns the giant's first leg contact with a zone into squad reactions and hub events. The meeting
 * zone decides win or loss from the player's scale at that moment and reports it after a delay.
 * The start and end zones only pass their squad and the player's transform to the hub, for
 * listeners to act on.
 */
#include "game/gameplay/battle/battle_triggers.h"

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "game/flow/events.h"
#include "game/gameplay/battle/squad.h"
#include "game/gameplay/giant/player_controller.h"

namespace {

// The flag belongs to the calling zone and is set only after the tag matches, so other colliders
// do not use up the one contact, and the giant's second leg is ignored.
bool FirstLegContact(bool& flag, const engine::Collider& other) {
    if (flag || !other.CompareTag("GigantLeg")) {
        return false;
    }
    flag = true;
    return true;
}

}  // namespace

void BattleTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isDestroyPlayer, other)) {
        return;
    }
    Squad* men = squad.Get();
    // The scale is read once here; a size change during the delay does not alter the outcome.
    if (PlayerController::scale == Scale::Small) {
        Invoke<&BattleTrigger::RaiseLevelFailed>(1.0f);
        if (men != nullptr) {
            men->Attack();
        }
    } else {
        if (men != nullptr) {
            men->Fear();
        }
        Invoke<&BattleTrigger::RaiseSuccess>(4.0f);
    }
}

void BattleTrigger::RaiseLevelFailed() {
    if (Events* hub = Events::Instance()) {
        hub->LevelFailed();
    }
}

void BattleTrigger::RaiseSuccess() {
    // The hub is looked up when the delay has run out, so a hub gone by then is simply skipped.
    if (Events* hub = Events::Instance()) {
        hub->Success();
    }
}

void BattleStartTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isDestroyPlayer, other)) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->BattleStarted(squad.Get(), PlayerController::playerTransform.Get());
    }
}

void BattleEndTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isDestroyPlayer, other)) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->BattleEnded(squad.Get(), PlayerController::playerTransform.Get());
    }
}

void BattleTrigger::Reflect(engine::TypeBuilder<BattleTrigger>& type) {
    type.Field("squad", &BattleTrigger::squad).Field("isDestroyPlayer", &BattleTrigger::isDestroyPlayer);
}

void BattleStartTrigger::Reflect(engine::TypeBuilder<BattleStartTrigger>& type) {
    type.Field("squad", &BattleStartTrigger::squad)
        .Field("isDestroyPlayer", &BattleStartTrigger::isDestroyPlayer);
}

void BattleEndTrigger::Reflect(engine::TypeBuilder<BattleEndTrigger>& type) {
    type.Field("squad", &BattleEndTrigger::squad)
        .Field("isDestroyPlayer", &BattleEndTrigger::isDestroyPlayer);
}
