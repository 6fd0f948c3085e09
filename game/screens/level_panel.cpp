#include "game/screens/level_panel.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/core/events/level_events.h"
#include "game/flow/events.h"
#include "game/core/events/scale.h"

namespace {

void Bind(LevelPanel& panel, engine::ui::Button* button, std::string_view field,
          void (LevelPanel::*click)()) {
    if (button == nullptr) {
        engine::Log::Warning("LevelPanel on '" + panel.GetGameObject().Path() + "' has no " +
                             std::string(field) + ": that size cannot be chosen from the screen.");
        return;
    }
    button->OnClick().AddListener(panel, [&panel, click] { (panel.*click)(); });
}

}  // namespace

void LevelPanel::Awake() {
    Bind(*this, bigButton.Get(), "bigButton", &LevelPanel::OnBigButtonClicked);
    Bind(*this, smallButton.Get(), "smallButton", &LevelPanel::OnSmallButtonClicked);
    LevelStarted::AddListener<&LevelPanel::OnLevelStarted>(this);
    ReviveUsed::AddListener<&LevelPanel::OnReviveUsed>(this);
    LevelProgressAdded::AddListener<&LevelPanel::OnLevelProgressAdded>(this);
    LevelFinished::AddListener<&LevelPanel::OnLevelFinished>(this);
}

void LevelPanel::OnDestroy() {
    LevelStarted::RemoveListener<&LevelPanel::OnLevelStarted>(this);
    ReviveUsed::RemoveListener<&LevelPanel::OnReviveUsed>(this);
    LevelProgressAdded::RemoveListener<&LevelPanel::OnLevelProgressAdded>(this);
    LevelFinished::RemoveListener<&LevelPanel::OnLevelFinished>(this);
}

void LevelPanel::OnBigButtonClicked() {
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
    if (e.TotalProgress == e.RequiredProgress) {
        Hide(true);
    }
}

void LevelPanel::OnLevelFinished() {
    Hide(true);
}
