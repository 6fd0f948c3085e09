/*
 * Plays the part of a level using only button presses: a start request turns into a started level
 * with its own progress target, and the presses then raise the score, progress and finish events a
 * real level would. The running totals live in the panel and are reset on each start request. The
 * buttons are connected in Awake, which also leaves the panel hidden; it appears on a start
 * request and hides again when a transition starts. Filling the progress goes through the same
 * handler as the win button.
 */
#include "game/screens/hypercasual_template_example.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "game/core/events/level_events.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"

void HypercasualTemplateExample::Awake() {
    Connect(winButton, "winButton", &HypercasualTemplateExample::OnWinButtonClicked);
    Connect(addScoreButton, "addScoreButton", &HypercasualTemplateExample::OnAddScoreButtonClicked);
    Connect(addProgressButton, "addProgressButton", &HypercasualTemplateExample::OnAddProgressButtonClicked);
    Connect(failButton, "failButton", &HypercasualTemplateExample::OnFailButtonClicked);
    // Each of these three subscriptions has its counterpart in OnDestroy; one added here needs a
    // matching removal there, as the listeners are registered with a raw this.
    LevelStartRequested::AddListener<&HypercasualTemplateExample::OnLevelStartRequested>(this);
    LevelTransitionStarted::AddListener<&HypercasualTemplateExample::OnLevelTransitionStarted>(this);
    ReviveUsed::AddListener<&HypercasualTemplateExample::OnReviveUsed>(this);
    Hide(true);
}

void HypercasualTemplateExample::OnDestroy() {
    LevelStartRequested::RemoveListener<&HypercasualTemplateExample::OnLevelStartRequested>(this);
    LevelTransitionStarted::RemoveListener<&HypercasualTemplateExample::OnLevelTransitionStarted>(this);
    ReviveUsed::RemoveListener<&HypercasualTemplateExample::OnReviveUsed>(this);
}

// A missing button is logged by its field name and skipped, so the other buttons still get
// connected.
void HypercasualTemplateExample::Connect(engine::Ref<engine::ui::Button>& button, const char* field,
                                         void (HypercasualTemplateExample::*click)()) {
    engine::ui::Button* target = button.Get();
    if (target == nullptr) {
        engine::Log::Error("HypercasualTemplateExample on '" + GetGameObject().Path() + "' has no " + field +
                           ": set it to a Button of the panel.");
        return;
    }
    // The lambda copies this and the member pointer and leaves out the button parameter, a
    // reference that belongs to the call.
    target->OnClick().AddListener(*this, [this, click] { (this->*click)(); });
}

// Target and difficulty grow linearly from the zero-based index: index 0 needs 10 progress at
// difficulty 0.1, index 2 needs 30 at 0.3.
void HypercasualTemplateExample::OnLevelStartRequested(const LevelStartRequested& e) {
    requiredProgress = ProgressPerLevel * (e.Index + 1);
    LevelStarted::Raise(e.Index, requiredProgress, DifficultyPerLevel * static_cast<float>(e.Index + 1));
    totalScore = 0;
    totalProgress = 0;
    // Publishing a zero score replaces the last ScoreAdded, which LevelSummaryPanel reads as the
    // level's score; without it, a level won with no points would be paid for the previous level's
    // total.
    ScoreAdded::Raise(0, 0, engine::Vector3(0.0f));
    Show(true);
}

void HypercasualTemplateExample::OnLevelTransitionStarted() {
    Hide(true);
}

void HypercasualTemplateExample::OnReviveUsed() {}

// The index comes from the save, read at the click, whereas the fail button reports the index of
// the last start request.
void HypercasualTemplateExample::OnWinButtonClicked() {
    LevelFinished::Raise(GameState::Default().Get<LevelIndexSavable>()->Value(), LevelResult::Completed,
                         totalScore);
}

void HypercasualTemplateExample::OnAddScoreButtonClicked() {
    totalScore += ScoreGained;
    ScoreAdded::Raise(ScoreGained, totalScore, engine::Vector3(0.0f));
}

void HypercasualTemplateExample::OnAddProgressButtonClicked() {
    // The total is capped at the target, while the event still carries the full gain of 5. At
    // index 0 the first press gives 5 of 10 and the second 10 of 10, which wins.
    totalProgress = std::min(totalProgress + ProgressGained, requiredProgress);
    LevelProgressAdded::Raise(ProgressGained, totalProgress, requiredProgress);
    // The win follows the progress event, so listeners see the full total before LevelFinished
    // reaches them.
    if (totalProgress >= requiredProgress) {
        OnWinButtonClicked();
    }
}

void HypercasualTemplateExample::OnFailButtonClicked() {
    const auto request = LevelStartRequested::Last();
    if (request == nullptr) {
        // The panel stays hidden until a play request, so only a scene wired by hand gets here.
        engine::Log::Warning(
            "HypercasualTemplateExample: fail pressed before any level was requested; ignored.");
        return;
    }
    LevelFinished::Raise(request->Index, LevelResult::Failed, totalScore);
}

void HypercasualTemplateExample::Reflect(engine::TypeBuilder<HypercasualTemplateExample>& type) {
    type.Base<Panel>()
        .Field("winButton", &HypercasualTemplateExample::winButton)
        .Field("addScoreButton", &HypercasualTemplateExample::addScoreButton)
        .Field("addProgressButton", &HypercasualTemplateExample::addProgressButton)
        .Field("failButton", &HypercasualTemplateExample::failButton);
}
