/*
 * Measures the giant's z position against two z values taken when a level starts, and writes the
 * result to a slider. Awake finds the slider and subscribes, OnLevelStarted stores both ends of
 * the track, and LateUpdate reads them while the game is running.
 */
#include "game/screens/track_progress.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"
#include "game/core/events/level_events.h"
#include "game/flow/game.h"
#include "game/gameplay/giant/player_moving.h"
#include "game/gameplay/obstacles/finish.h"

void TrackProgress::Awake() {
    slider = GetComponent<engine::ui::Slider>();
    Keep(LevelStarted::Subscribe<&TrackProgress::OnLevelStarted>(this));
}

void TrackProgress::OnLevelStarted() {
    engine::Transform* giant = PlayerMoving::movingTransform.Get();
    const Finish* finish = GetGameObject().GetScene()->FindObjectOfType<Finish>();
    // Recomputed at each level start, so a level lacking either end leaves the bar alone instead
    // of using the previous level's values.
    hasFinish = giant != nullptr && finish != nullptr;
    if (hasFinish) {
        startZ = giant->Position().z;
        finishZ = finish->GetTransform().Position().z;
    }
}

void TrackProgress::LateUpdate() {
    const Game* game = Game::Instance();
    engine::Transform* giant = PlayerMoving::movingTransform.Get();
    engine::ui::Slider* bar = slider.Get();
    // The last test also keeps the division below from a zero or negative track length.
    if (!hasFinish || giant == nullptr || bar == nullptr || game == nullptr ||
        game->state != State::GameIsRunning || finishZ <= startZ) {
        return;
    }
    // With a start at 10, a finish at 110 and the giant at 35, the share is 25 / 100 = 0.25. The
    // clamp holds it at 0 behind the start and at 1 past the finish.
    const float share = std::clamp((giant->Position().z - startZ) / (finishZ - startZ), 0.0f, 1.0f);
    bar->SetValueWithoutNotify(bar->MinValue() + share * (bar->MaxValue() - bar->MinValue()));
}

void TrackProgress::Reflect(engine::TypeBuilder<TrackProgress>& type) {
    (void)type;
}
