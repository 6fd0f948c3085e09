/*
 * Turns a click on the back button into either a request to go home or the end of the running
 * level, and scales a button object with the level's progress. Level events flip the isLevel flag
 * that Click reads, while BackHomeButtonHider listens on its own and shares no state with the
 * button.
 */
#include "game/screens/back_to_home_button.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/screens/saved_game.h"
#include "game/core/events/screen_events.h"

void BackToHomeButton::Awake() {
    Keep(LevelStartRequested::Subscribe<&BackToHomeButton::OnLevelStartRequested>(this));
    Keep(LevelTransitionFinished::Subscribe<&BackToHomeButton::OnLevelTransitionFinished>(this));
}

void BackToHomeButton::OnLevelStartRequested() {
    isLevel = true;
}

void BackToHomeButton::OnLevelTransitionFinished() {
    isLevel = false;
}

void BackToHomeButton::OnPointerClick(engine::ui::PointerEventData&) {
    Click();
}

void BackToHomeButton::Click() {
    if (!isLevel) {
        BackToHomeRequested::Raise();
        return;
    }
    // The pause goes out before LevelFinished, so listeners to the pause hear it while the level
    // has not yet been reported as over.
    PauseToggled::Raise(true);
    const std::shared_ptr<const ScoreAdded> lastScore = ScoreAdded::Last();
    // Before any score has been added there may be no last event, and the level is then reported
    // with a total of 0.
    LevelFinished::Raise(SavedLevelIndex(), LevelResult::Exited, lastScore ? lastScore->TotalScore : 0);
}

void BackHomeButtonHider::Awake() {
    Events& hub = RequireHub("BackHomeButtonHider");
    // One level can trigger several of the hide signals, for example a win and then LevelFinished.
    // HideButton sets a fixed scale, so repeats change nothing.
    Keep(LevelStarted::Subscribe<&BackHomeButtonHider::ShowButton>(this));
    Keep(LevelFinished::Subscribe<&BackHomeButtonHider::HideButton>(this));
    Keep(hub.LevelWin.Subscribe<&BackHomeButtonHider::HideButton>(this));
    Keep(hub.LevelFailed.Subscribe<&BackHomeButtonHider::HideButton>(this));
    Keep(hub.CameraWin.Subscribe<&BackHomeButtonHider::HideButton>(this));
}

void BackHomeButtonHider::ShowButton() {
    GetTransform().SetLocalScale(engine::Vector3(1.0f));
}

void BackHomeButtonHider::HideButton() {
    // Only the scale changes. The object stays active at a hundredth of its size, and ShowButton
    // needs no more than a scale of 1 to bring it back.
    GetTransform().SetLocalScale(engine::Vector3(0.01f));
}

void BackToHomeButton::Reflect(engine::TypeBuilder<BackToHomeButton>& type) {
    type.Field("isLevel", &BackToHomeButton::isLevel);
}

void BackHomeButtonHider::Reflect(engine::TypeBuilder<BackHomeButtonHider>& type) {
    (void)type;
}
