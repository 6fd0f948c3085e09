#pragma once
// The reason a run was lost, in words ("Too small!", "Too big!", "Fell!", "Crowd lost!"), heard from
// the hub at the moment of the failure. Only the first reason of a run counts: a falling giant may
// touch more zones, and an emptied crowd fails once per man.
//
// FailReasonLabel: a label that shows the run's reason, or its fallback key's text ("Level failed")
// before any reason is known; it follows the language. FailReasonBanner: pops in over the level at
// the moment of the failure and goes when the level's end is announced (the revive offer follows).

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/fail_reason.h"
#include "game/ui/kit/panel.h"

class CustomLevel;
class LevelFinished;

class FailReasonLabel : public engine::Component {
    ENGINE_COMPONENT(FailReasonLabel)
public:
    std::string fallbackKey = "LevelFailed";

    void Awake() override;
    void OnEnable() override;

    // The reason shown, empty before the run has failed.
    [[nodiscard]] const std::optional<FailReason>& Reason() const { return reason; }

private:
    void OnFailedBecause(FailReason told);
    void OnLevelStarted();
    void Refresh();

    std::optional<FailReason> reason;
};

class FailReasonBanner : public Panel {
    ENGINE_COMPONENT(FailReasonBanner)
public:
    void Awake() override;

private:
    void OnFailedBecause(FailReason told);
    void OnLevelFinished(const LevelFinished& e);
    void OnLevelStarted();
    void OnLevelSpawned(CustomLevel* level);

    bool shownThisRun = false;
};
