/*
 * Turns the hub's FailedBecause event into a text and a banner, handled by two components that do
 * not call each other. Each keeps its own record of the run's first failure and ignores later
 * ones: the label an optional reason, the banner a flag. LevelStarted clears both records, and a
 * spawned level clears the banner's as well.
 */
#include "game/screens/fail_reason.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"
#include "game/core/events/level_events.h"
#include "game/core/events/localization_changed.h"
#include "game/flow/events.h"
#include "game/localization/localization_manager.h"

void FailReasonLabel::Reflect(engine::TypeBuilder<FailReasonLabel>& type) {
    type.Field("fallbackKey", &FailReasonLabel::fallbackKey);
}

// Without a hub (a screen shown on its own) the label keeps its fallback.
void FailReasonLabel::Awake() {
    if (Events* hub = Events::Instance()) {
        Keep(hub->FailedBecause.Subscribe<&FailReasonLabel::OnFailedBecause>(this));
    }
    Keep(LevelStarted::Subscribe<&FailReasonLabel::OnLevelStarted>(this));
}

// The language is followed only while the label is enabled, so the text is rebuilt first to catch
// up with a change made in the meantime.
void FailReasonLabel::OnEnable() {
    Refresh();
    KeepWhileEnabled(LocalizationChanged::Subscribe<&FailReasonLabel::Refresh>(this));
}

void FailReasonLabel::OnFailedBecause(FailReason told) {
    if (!reason) {
        reason = told;
        Refresh();
    }
}

void FailReasonLabel::OnLevelStarted() {
    reason.reset();
    Refresh();
}

void FailReasonLabel::Refresh() {
    auto* label = GetComponent<engine::ui::Text>();
    if (label == nullptr) {
        engine::Log::Warning("FailReasonLabel on '" + GetGameObject().Path() +
                             "' has no Text on its object to show the reason on.");
        return;
    }
    // A known reason wins over the fallback. An empty key clears the label and is not looked up in
    // the localization.
    const std::string key = reason ? std::string(FailReasonKey(*reason)) : fallbackKey;
    label->SetText(key.empty() ? std::string() : LocalizationManager::Localize(key));
}

void FailReasonBanner::Reflect(engine::TypeBuilder<FailReasonBanner>& type) {
    type.Base<Panel>();
}

void FailReasonBanner::Awake() {
    if (Events* hub = Events::Instance()) {
        Keep(hub->FailedBecause.Subscribe<&FailReasonBanner::OnFailedBecause>(this));
        Keep(hub->LevelSpawned.Subscribe<&FailReasonBanner::OnLevelSpawned>(this));
    }
    Keep(LevelFinished::Subscribe<&FailReasonBanner::OnLevelFinished>(this));
    Keep(LevelStarted::Subscribe<&FailReasonBanner::OnLevelStarted>(this));
}

void FailReasonBanner::OnFailedBecause(FailReason told) {
    (void)told;
    if (!shownThisRun) {
        shownThisRun = true;
        Show(true);
    }
}

// The revive offer or the summary takes the screen.
void FailReasonBanner::OnLevelFinished(const LevelFinished& e) {
    (void)e;
    // The flag stays set here, so a failure told after the level's end but before the next start
    // or spawn does not bring the banner back.
    if (shownThisRun) {
        Hide(true);
    }
}

void FailReasonBanner::OnLevelStarted() {
    shownThisRun = false;
}

// Covers a level replaced before LevelFinished was raised: a banner of the earlier run must not
// stay over the new one. The flag has to be tested before it is cleared, or the banner would never
// be hidden here.
void FailReasonBanner::OnLevelSpawned(CustomLevel* level) {
    (void)level;
    if (shownThisRun) {
        Hide(false);
    }
    shownThisRun = false;
}
