#pragma once
// A stand-in for real gameplay: four buttons finish a level, add score, add progress and fail,
// and a play request starts a level from here instead of from LevelsManager, so the home, HUD,
// summary, revive and transition panels can be tried without a level. A scene uses either this
// panel or LevelsManager to start levels, never both.

#include "engine/core/object.h"
#include "game/ui/kit/panel.h"

namespace engine::ui {
class Button;
}
class LevelStartRequested;

class HypercasualTemplateExample : public Panel {
    ENGINE_COMPONENT(HypercasualTemplateExample)
public:
    static constexpr int ProgressPerLevel = 10;
    static constexpr float DifficultyPerLevel = 0.1f;
    static constexpr int ScoreGained = 10;
    static constexpr int ProgressGained = 5;

    engine::Ref<engine::ui::Button> winButton;
    engine::Ref<engine::ui::Button> addScoreButton;
    engine::Ref<engine::ui::Button> addProgressButton;
    engine::Ref<engine::ui::Button> failButton;

    int requiredProgress = 0;
    int totalScore = 0;
    int totalProgress = 0;

    // Connects the buttons, subscribes and hides with animation.
    void Awake() override;
    void OnDestroy() override;

    void OnWinButtonClicked();
    void OnAddScoreButtonClicked();
    void OnAddProgressButtonClicked();
    void OnFailButtonClicked();

private:
    void Connect(engine::Ref<engine::ui::Button>& button, const char* field,
                 void (HypercasualTemplateExample::*click)());
    void OnLevelStartRequested(const LevelStartRequested& e);
    void OnLevelTransitionStarted();
    void OnReviveUsed();
};
