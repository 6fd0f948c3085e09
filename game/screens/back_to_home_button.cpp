#include "game/screens/back_to_home_button.h"

#include "engine/scene/transform.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/screens/saved_game.h"
#include "game/core/events/screen_events.h"

void BackToHomeButton::Awake() {
    LevelStartRequested::AddListener<&BackToHomeButton::OnLevelStartRequested>(this);
    LevelTransitionFinished::AddListener<&BackToHomeButton::OnLevelTransitionFinished>(this);
}

void BackToHomeButton::OnDestroy() {
    LevelStartRequested::RemoveListener<&BackToHomeButton::OnLevelStartRequested>(this);
    LevelTransitionFinished::RemoveListener<&BackToHomeButton::OnLevelTransitionFinished>(this);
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
    PauseToggled::Raise(true);
    const std::shared_ptr<const ScoreAdded> lastScore = ScoreAdded::Last();
    LevelFinished::Raise(SavedLevelIndex(), LevelResult::Exited, lastScore ? lastScore->TotalScore : 0);
}

void BackHomeButtonHider::Awake() {
    Events& hub = RequireHub("BackHomeButtonHider");
    LevelStarted::AddListener<&BackHomeButtonHider::ShowButton>(this);
    LevelFinished::AddListener<&BackHomeButtonHider::HideButton>(this);
    hub.LevelWin.Add<&BackHomeButtonHider::HideButton>(this);
    hub.LevelFailed.Add<&BackHomeButtonHider::HideButton>(this);
    hub.CameraWin.Add<&BackHomeButtonHider::HideButton>(this);
}

void BackHomeButtonHider::OnDestroy() {
    LevelStarted::RemoveListener<&BackHomeButtonHider::ShowButton>(this);
    LevelFinished::RemoveListener<&BackHomeButtonHider::HideButton>(this);
    if (Events* hub = Events::Instance()) {
        hub->LevelWin.Remove<&BackHomeButtonHider::HideButton>(this);
        hub->LevelFailed.Remove<&BackHomeButtonHider::HideButton>(this);
        hub->CameraWin.Remove<&BackHomeButtonHider::HideButton>(this);
    }
}

void BackHomeButtonHider::ShowButton() {
    GetTransform().SetLocalScale(engine::Vector3(1.0f));
}

void BackHomeButtonHider::HideButton() {
    GetTransform().SetLocalScale(engine::Vector3(0.01f));
}
