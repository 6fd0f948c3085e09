#include "game/gameplay/obstacles/food.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"
#include "game/flow/levels_manager.h"
#include "game/gameplay/obstacles/praise_moments.h"

void Food::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (engine::GameObject* shown = model.Get()) {
        shown->SetActive(false);
    }
    PlayFeedback(FeedbackEventData::FeedbackEventType::Collect);

    const Scale size = GiantScale();
    int score = 10;
    engine::ParticleSystem* effect = collectTrue.Get();
    if (foodType == size) {
        LevelsManager::totalScore += 10;
    } else {
        // The loss is reported whole even when the total was clamped.
        score = -10;
        effect = collectFalse.Get();
        LevelsManager::totalScore -= 10;
        if (LevelsManager::totalScore <= 0) {
            LevelsManager::totalScore = 0;
            if (Events* hub = Events::Instance()) {
                hub->Intoxicated(size);
            }
        }
    }
    // Beside the food, at the height of the giant's body, so that the floating score pops up where
    // the food was and rises clear of the HUD at the top of the screen.
    const engine::Vector3 position = GetTransform().Position();
    ScoreAdded::Raise(score, LevelsManager::totalScore,
                      engine::Vector3(position.x + ScoreSideOffset, position.y + ScoreHeight, position.z));
    if (effect != nullptr) {
        effect->Play();
    }
    PraiseMoments::ReportFood(foodType == size);
}

void FoodRotate::FixedUpdate() {
    GetTransform().Rotate(engine::Vector3(0.0f, 1.0f, 0.0f), rotateSpeed, engine::Space::World);
}

void Food::Reflect(engine::TypeBuilder<Food>& type) {
    type.Field("foodType", &Food::foodType)
        .Field("model", &Food::model)
        .Field("collectTrue", &Food::collectTrue)
        .Field("collectFalse", &Food::collectFalse)
        .Field("isTriggerEnter", &Food::isTriggerEnter);
}

void FoodRotate::Reflect(engine::TypeBuilder<FoodRotate>& type) {
    type.Field("rotateSpeed", &FoodRotate::rotateSpeed);
}
