/*
 * Runs the melee between two trigger zones and the crowd, joined by hub events. The start zone
 * slows time and announces the fight, and the end zone restores time and announces its end.
 * Fighting listens to both and passes the order on to each man in the crowd that has navigation.
 */
#include "game/gameplay/battle/melee_triggers.h"

#include "engine/physics/collider.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/crowd/player_navigation.h"

namespace {

// Sets the zone's own flag on the first man, so the rest of the crowd passing through does not
// raise the event again.
bool FirstManContact(bool& flag, const engine::Collider& other) {
    if (flag || !other.CompareTag("Player")) {
        return false;
    }
    flag = true;
    return true;
}

template <class F>
void ForEachCrowdMan(F&& act) {
    // A copy: a man's reaction may change the crowd.
    const std::vector<engine::Ref<engine::GameObject>> people = Crowd::people;
    for (const engine::Ref<engine::GameObject>& man : people) {
        // Skips references whose man is gone as well as people without navigation.
        if (PlayerNavigation* navigation = man ? man->GetComponent<PlayerNavigation>() : nullptr) {
            act(*navigation);
        }
    }
}

}  // namespace

void BattleStartTriggerMelee::OnTriggerEnter(engine::Collider& other) {
    if (!FirstManContact(isDestroyPlayer, other)) {
        return;
    }
    engine::Time::SetTimeScale(MeleeTimeScale);
    if (Events* hub = Events::Instance()) {
        hub->BattleMeleeStarted(giant.Get(), target.Get());
    }
}

void BattleStartTriggerMelee::OnDestroy() {
    // Restores the speed only if this zone slowed it and the slow value is still in force, so a
    // scale set by something else in the meantime is left alone.
    if (isDestroyPlayer && engine::Time::TimeScale() == MeleeTimeScale) {
        engine::Time::SetTimeScale(1.0f);
    }
}

void BattleEndTriggerMelee::OnTriggerEnter(engine::Collider& other) {
    if (!FirstManContact(isDestroyPlayer, other)) {
        return;
    }
    // Set without looking at the current scale, so it also works when the start zone was never
    // touched.
    engine::Time::SetTimeScale(1.0f);
    if (Events* hub = Events::Instance()) {
        hub->BattleMeleeEnded(giant.Get(), target.Get());
    }
}

void Fighting::Awake() {
    Events& hub = RequireHub("Fighting");
    Keep(hub.BattleMeleeStarted.Subscribe<&Fighting::OnBattleStarted>(this));
    Keep(hub.BattleMeleeEnded.Subscribe<&Fighting::OnBattleEnded>(this));
}

void Fighting::OnBattleStarted(engine::GameObject* giant, engine::Transform* at) {
    (void)giant;
    // Not cleared when the battle ends, so it still names the last target afterwards.
    target = at;
    ForEachCrowdMan([at](PlayerNavigation& man) { man.Fight(at); });
}

void Fighting::OnBattleEnded(engine::GameObject* giant, engine::Transform* at) {
    (void)giant;
    (void)at;
    ForEachCrowdMan([](PlayerNavigation& man) { man.ToCenter(1.0f); });
}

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
