/*
 * Waits for the level to start, then schedules one animator trigger per man after a random delay.
 */
#include "game/gameplay/crowd/man_animation.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/crowd/men.h"

void ManAnimation::Awake() {
    Keep(LevelStarted::Subscribe<&ManAnimation::OnLevelStarted>(this));
}

void ManAnimation::OnLevelStarted() {
    // Membership is asked when the level starts, not in Awake. A man in neither group then gets no
    // run trigger from here, even if he joins later.
    if (Men::IsCrowdMan(GetGameObject()) || Men::IsSquadMan(GetGameObject())) {
        Invoke<&ManAnimation::Run>(engine::Random::Range(0.0f, MaxStartDelay));
    }
}

void ManAnimation::Run() {
    if (engine::Animator* man = animator.Get()) {
        man->SetTrigger("isRun");
    }
}

void ManAnimation::Reflect(engine::TypeBuilder<ManAnimation>& type) {
    type.Field("animator", &ManAnimation::animator);
}
