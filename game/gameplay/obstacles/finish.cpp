/*
 * Crossing the line starts two independent strands: the win, and a fireworks coroutine that runs
 * beside it. The win goes either to a waiting FinishBonus, which calls Win itself when its run
 * ends, or to a delayed call of Win. A newly spawned level stops the coroutines.
 */
#include "game/gameplay/obstacles/finish.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/core/random.h"
#include "engine/scene/reflection.h"
#include "engine/time/time.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/obstacles/finish_bonus.h"

void Finish::Awake() {
    Keep(RequireHub("Finish").LevelSpawned.Subscribe<&Finish::OnLevelSpawned>(this));
}

void Finish::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isWin, other)) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->CameraWin();
    }
    // With a bonus run past the line, the win comes when the giant stops on its last step.
    if (FinishBonus* bonus = FinishBonus::Waiting()) {
        bonus->Begin(*this);
    } else {
        Invoke<&Finish::Win>(0.5f);
    }
    if (engine::ParticleSystem* effect = confetty.Get()) {
        effect->Play();
    }
    StartCoroutine(Fireworks());
    engine::Time::SetTimeScale(1.0f);
}

void Finish::Win() {
    if (Events* hub = Events::Instance()) {
        hub->LevelWin();
    }
}

void Finish::OnLevelSpawned(CustomLevel* level) {
    (void)level;
    StopAllCoroutines();
}

// Each pause is added before it is waited out, so the loop ends after the pause that brings the
// sum to 3 s: pauses of 0.4 s would give 8 bursts. The modulo takes the effects in turn, and an
// empty entry still gets its feedback.
engine::Routine Finish::Fireworks() {
    float elapsed = 0.0f;
    size_t burst = 0;
    do {
        const float pause = engine::Random::Range(0.2f, 0.5f);
        elapsed += pause;
        PlayFeedback(FeedbackEventData::FeedbackEventType::TransformCloud);
        if (!fireworks.empty()) {
            if (engine::ParticleSystem* effect = fireworks[burst % fireworks.size()].Get()) {
                effect->Play();
            }
        }
        ++burst;
        co_await engine::WaitForSeconds(pause);
    } while (elapsed < 3.0f);
}

void Finish::Reflect(engine::TypeBuilder<Finish>& type) {
    type.Field("confetty", &Finish::confetty)
        .Field("fireworks", &Finish::fireworks)
        .Field("isWin", &Finish::isWin);
}
