#pragma once
// The in-level screen (HUD): shown while a level runs, with the big and small buttons that set the
// giant's size.

#include "engine/core/object.h"
#include "game/ui/kit/panel.h"

class LevelProgressAdded;
namespace engine::ui {
class Button;
}

class LevelPanel : public Panel {
    ENGINE_COMPONENT(LevelPanel)
public:
    engine::Ref<engine::ui::Button> smallButton;
    engine::Ref<engine::ui::Button> bigButton;

    // Binds both buttons and subscribes.
    void Awake() override;
    void OnDestroy() override;

    void OnBigButtonClicked();
    void OnSmallButtonClicked();

private:
    void OnLevelStarted();
    void OnReviveUsed();
    void OnLevelProgressAdded(const LevelProgressAdded& e);
    void OnLevelFinished();
};
