/*
 * Runs the steps past the finish line as one coroutine. The enabled bonus registers itself in a
 * static handle, where Finish looks for it through Waiting; Begin then fixes the reach once and
 * starts Run. Run follows the giant's z from step to step, lights each one, and at the end adds
 * the score gain and calls the finish's Win. Start must have filled the sorted steps before Begin,
 * since Reach and Run both depend on them.
 */
#include "game/gameplay/obstacles/finish_bonus.h"

#include <algorithm>

#include "engine/animation/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/audio/feedback_event_manager.h"
#include "game/core/events/level_events.h"
#include "game/core/events/praise_events.h"
#include "game/flow/events.h"
#include "game/flow/game.h"
#include "game/flow/levels_manager.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_moving.h"
#include "game/gameplay/obstacles/finish.h"

namespace {

// ObstacleTrigger has a helper like this, but it is protected and FinishBonus derives straight
// from Component.
void PlayFeedback(FeedbackEventData::FeedbackEventType type) {
    if (FeedbackEventManager* manager = FeedbackEventManager::instance.Get()) {
        manager->PlayFeedback(type);
    }
}

float GiantZ() {
    const engine::Transform* giant = PlayerMoving::movingTransform.Get();
    return giant != nullptr ? giant->Position().z : 0.0f;
}

// Handles whose man is gone stay in the list as null, so its size could overstate the crowd.
int MenInCrowd() {
    return static_cast<int>(std::count_if(Crowd::people.begin(), Crowd::people.end(),
                                          [](const engine::Ref<engine::GameObject>& man) { return man.Get() != nullptr; }));
}

// Where a step's multiplier and the gained score pop up: beside the giant's head, clear of the
// HUD at the top of the finish camera's view.
const engine::Vector3 PopUpOffset{-3.0f, 4.0f, 0.0f};

engine::Vector3 OverTheGiant(const engine::Vector3& fallback) {
    const engine::Transform* giant = PlayerMoving::movingTransform.Get();
    return (giant != nullptr ? giant->Position() : fallback) + PopUpOffset;
}

}  // namespace

void BonusStep::Reflect(engine::TypeBuilder<BonusStep>& type) {
    type.Field("multiplier", &BonusStep::multiplier)
        .Field("lamps", &BonusStep::lamps)
        .Field("sparkles", &BonusStep::sparkles);
}

void BonusStep::Light() {
    for (const engine::Ref<engine::GameObject>& lamp : lamps) {
        if (engine::GameObject* object = lamp.Get()) {
            object->SetActive(true);
        }
    }
    for (const engine::Ref<engine::ParticleSystem>& sparkle : sparkles) {
        if (engine::ParticleSystem* effect = sparkle.Get()) {
            effect->Play();
        }
    }
}

void FinishBonus::Reflect(engine::TypeBuilder<FinishBonus>& type) {
    type.Field("smallSteps", &FinishBonus::smallSteps)
        .Field("averageSteps", &FinishBonus::averageSteps)
        .Field("bigSteps", &FinishBonus::bigSteps)
        .Field("menPerStep", &FinishBonus::menPerStep)
        .Field("stepLength", &FinishBonus::stepLength)
        .Field("timeout", &FinishBonus::timeout);
}

FinishBonus* FinishBonus::Waiting() {
    FinishBonus* bonus = waiting.Get();
    return bonus != nullptr && !bonus->begun ? bonus : nullptr;
}

// The subscription lets a newly spawned level stop a run still in progress, before it can add its
// gain or call Win.
void FinishBonus::Awake() {
    Keep(RequireHub("FinishBonus").LevelSpawned.Subscribe<&FinishBonus::OnLevelSpawned>(this));
}

void FinishBonus::Start() {
    steps.clear();
    for (BonusStep* step : GetGameObject().GetComponentsInChildren<BonusStep>(true)) {
        steps.emplace_back(step);
    }
    // Run walks this list by index, so multipliers must rise along the track for the steps to
    // light in the order the giant meets them.
    std::stable_sort(steps.begin(), steps.end(), [](const engine::Ref<BonusStep>& a, const engine::Ref<BonusStep>& b) {
        return a->multiplier < b->multiplier;
    });
}

void FinishBonus::OnEnable() {
    waiting = this;
}

void FinishBonus::OnDisable() {
    // The check matters when another bonus was enabled before this one is disabled: the handle
    // then belongs to the newer one and must stay.
    if (waiting.Get() == this) {
        waiting = nullptr;
    }
}

void FinishBonus::OnLevelSpawned(CustomLevel*) {
    StopAllCoroutines();
}

// Adds the steps for size to the whole groups of men. With the default values, an average giant
// with 13 men gets 3 + 13 / 6 = 5, and a small one with 7 men gets 2 + 1 = 3. A menPerStep of 0 or
// less turns the crowd's share off and avoids dividing by zero. The upper bound is kept at 1 or
// more because std::clamp needs it no lower than the lower bound, even with no steps.
int FinishBonus::Reach() const {
    const int bySize = PlayerController::scale == Scale::Big     ? bigSteps
                       : PlayerController::scale == Scale::Small ? smallSteps
                                                                 : averageSteps;
    const int byCrowd = menPerStep > 0 ? MenInCrowd() / menPerStep : 0;
    return std::clamp(bySize + byCrowd, 1, std::max(1, static_cast<int>(steps.size())));
}

// The size and the crowd at the line decide the reach, so a button pressed on the steps changes nothing.
void FinishBonus::Begin(Finish& line) {
    if (begun) {
        return;
    }
    begun = true;
    finish = &line;
    StartCoroutine(Run(Reach()));
}

// A step's position is taken as its middle. With the middle at z 100 and a length of 6 the step
// starts at 97, so Run counts it as reached at 99 and stops the giant at 100.
float FinishBonus::StepStart(int index) const {
    const BonusStep* step = steps[static_cast<size_t>(index)].Get();
    return step != nullptr ? step->GetTransform().Position().z - stepLength * 0.5f : GetTransform().Position().z;
}

engine::Routine FinishBonus::Run(int reach) {
    // One deadline covers the whole run, not each step. After it the waits end at once, so the
    // remaining steps up to the reach still light and count.
    const double end = engine::Time::GameTimeAsDouble() + static_cast<double>(timeout);
    const auto runningTo = [end](float z) {
        const Game* game = Game::Instance();
        return GiantZ() < z && engine::Time::GameTimeAsDouble() < end &&
               (game == nullptr || game->state != State::InMenu);
    };
    // Reach is at least 1 even without steps, so the list size limits it again here; with no steps
    // last is -1 and both the loop and the final wait are skipped.
    const int last = std::min(reach, static_cast<int>(steps.size())) - 1;
    engine::Vector3 where = GetTransform().Position();
    for (int i = 0; i <= last; ++i) {
        const float reachedAt = StepStart(i) + stepLength / 3.0f;
        while (runningTo(reachedAt)) {
            co_await engine::NextFixedStep();
        }
        BonusStep* step = steps[static_cast<size_t>(i)].Get();
        if (step == nullptr) {
            continue;
        }
        step->Light();
        multiplier = step->multiplier;
        where = OverTheGiant(step->GetTransform().Position());
        PlayFeedback(FeedbackEventData::FeedbackEventType::FinishBonusStep);
        PraiseEarned::Raise(PraiseReason::BonusStep, multiplier, where);
    }
    if (last >= 0) {
        const float stopAt = StepStart(last) + stepLength * 0.5f;
        while (runningTo(stopAt)) {
            co_await engine::NextFixedStep();
        }
    }
    // If no step was lit the multiplier is still 0; raising it to 1 makes the gain 0 instead of
    // negative.
    multiplier = std::max(multiplier, 1);
    // A run that ended otherwise on the steps (a lost crowd) is not won here as well.
    if (const Game* game = Game::Instance(); game != nullptr && game->state == State::InMenu) {
        co_return;
    }
    // The gain goes in before Win so that the total is already complete when the win is raised.
    AddScore(OverTheGiant(where));
    if (Finish* line = finish.Get()) {
        line->Win();
    }
}

// The gain is the score times the multiplier less the score already counted; a score of 0 gains
// nothing and raises nothing, so the summary of such a win still reads 0.
void FinishBonus::AddScore(const engine::Vector3& where) {
    // A total of 120 on step x3 gains 120 * 2 = 240 and becomes 360.
    const int gain = LevelsManager::totalScore * (multiplier - 1);
    if (gain <= 0) {
        return;
    }
    LevelsManager::totalScore += gain;
    PlayFeedback(FeedbackEventData::FeedbackEventType::FinishBonusScore);
    ScoreAdded::Raise(gain, LevelsManager::totalScore, where + engine::Vector3(0.0f, -3.0f, 0.0f));
}
