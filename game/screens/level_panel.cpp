/*
 * Shows and hides the in-level screen on level events and turns its two size buttons into a shared
 * size setting plus a notification. A start or a revive shows the panel; reaching the progress
 * target or finishing the level hides it. The chosen size is held in a static, so it is stored
 * even when no event hub exists.
 */
#include "game/screens/level_panel.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"
#include "game/core/events/scale.h"

namespace {

// The subscription is handed to the panel through Keep, as the lambda holds the panel by reference
// and must not outlive it. A missing button costs only its own size choice.
void Bind(LevelPanel& panel, engine::ui::Button* button, std::string_view field,
          void (LevelPanel::*click)()) {
    if (button == nullptr) {
        engine::Log::Warning("LevelPanel on '" + panel.GetGameObject().Path() + "' has no " +
                             std::string(field) + ": that size cannot be chosen from the screen.");
        return;
    }
    panel.Keep(button->OnClick().Subscribe([&panel, click] { (panel.*click)(); }));
}

}  // namespace

void LevelPanel::Awake() {
    Bind(*this, bigButton.Get(), "bigButton", &LevelPanel::OnBigButtonClicked);
    Bind(*this, smallButton.Get(), "smallButton", &LevelPanel::OnSmallButtonClicked);
    Keep(LevelStarted::Subscribe<&LevelPanel::OnLevelStarted>(this));
    Keep(ReviveUsed::Subscribe<&LevelPanel::OnReviveUsed>(this));
    Keep(LevelProgressAdded::Subscribe<&LevelPanel::OnLevelProgressAdded>(this));
    Keep(LevelFinished::Subscribe<&LevelPanel::OnLevelFinished>(this));
}

void LevelPanel::OnBigButtonClicked() {
    // The size is stored before the event goes out, so a subscriber that reads GiantScale gets the
    // new value.
    Events::GiantScale = Scale::Big;
    if (Events* hub = Events::Instance(); hub != nullptr && hub->Big.HasSubscribers()) {
        hub->Big();
    }
}

void LevelPanel::OnSmallButtonClicked() {
    Events::GiantScale = Scale::Small;
    if (Events* hub = Events::Instance(); hub != nullptr && hub->Small.HasSubscribers()) {
        hub->Small();
    }
}

void LevelPanel::OnLevelStarted() {
    Show(true);
}

void LevelPanel::OnReviveUsed() {
    Show(true);
}

void LevelPanel::OnLevelProgressAdded(const LevelProgressAdded& e) {
    // Hides as soon as the target is met exactly, without waiting for LevelFinished; a level that
    // ends short of it, such as a failed one, is hidden by OnLevelFinished.
    if (e.TotalProgress == e.RequiredProgress) {
        Hide(true);
    }
}

void LevelPanel::OnLevelFinished() {
    Hide(true);
}

void LevelPanel::Reflect(engine::TypeBuilder<LevelPanel>& type) {
    type.Base<Panel>()
        .Field("smallButton", &LevelPanel::smallButton)
        .Field("bigButton", &LevelPanel::bigButton);
}
