/*
 * Two components, one for a UI label and one for a text mesh, show a localized level number
 * computed by one shared function. Each takes its localization key from the label's own text in
 * Awake, then overwrites that text on every refresh. The key must therefore be read before the
 * first refresh, or a finished number would be taken for the key.
 */
#include "game/screens/level_index_display.h"

#include "engine/core/log.h"
#include "engine/render/components/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"
#include "game/core/events/level_events.h"
#include "game/localization/localization_manager.h"
#include "game/localization/text_format.h"
#include "game/screens/saved_game.h"

// The saved index counts from zero, hence the + 1: with a saved index of 4, offset 0 gives 5 and
// offset 1 gives 6.
std::string LevelNumberText(const std::string& key, int offset) {
    return TextFormat::Format(LocalizationManager::Localize(key), SavedLevelIndex() + offset + 1);
}

namespace {

// A template because the two display classes share no base that declares their label; it needs
// only GetGameObject from either.
template <class Display>
void WarnWithoutLabel(const Display& display, std::string_view className, std::string_view labelKind) {
    engine::Log::Warning(std::string(className) + " on '" + display.GetGameObject().Path() + "' finds no " +
                         std::string(labelKind) + " on its object or below it; it has nothing to show.");
}

}  // namespace

void LevelIndexDisplay::Awake() {
    text = GetComponentInChildren<engine::ui::Text>(true);
    if (engine::ui::Text* label = text.Get()) {
        key = label->GetText();
    } else {
        WarnWithoutLabel(*this, "LevelIndexDisplay", "UI Text");
    }
    // LevelSummaryPanel advances the saved index when it shows, ahead of the transition, so this
    // refresh reads the new number.
    Keep(LevelTransitionStarted::Subscribe<&LevelIndexDisplay::Refresh>(this));
}

void LevelIndexDisplay::OnEnable() {
    Refresh();
}

void LevelIndexDisplay::Refresh() {
    if (engine::ui::Text* label = text.Get()) {
        label->SetText(LevelNumberText(key, offset));
    }
}

void LevelIndexDisplaySceneObject::Awake() {
    text = GetComponentInChildren<engine::TextMesh>(true);
    if (engine::TextMesh* label = text.Get()) {
        key = label->GetText();
    } else {
        WarnWithoutLabel(*this, "LevelIndexDisplaySceneObject", "TextMesh");
    }
    Keep(LevelTransitionStarted::Subscribe<&LevelIndexDisplaySceneObject::Refresh>(this));
}

void LevelIndexDisplaySceneObject::OnEnable() {
    Refresh();
}

void LevelIndexDisplaySceneObject::Refresh() {
    if (engine::TextMesh* label = text.Get()) {
        label->SetText(LevelNumberText(key, offset));
    }
}

// Only offset is exposed, with bounds of -1000 and 1000; text and key are filled by Awake.
void LevelIndexDisplay::Reflect(engine::TypeBuilder<LevelIndexDisplay>& type) {
    type.Field("offset", &LevelIndexDisplay::offset, -1000, 1000);
}

void LevelIndexDisplaySceneObject::Reflect(engine::TypeBuilder<LevelIndexDisplaySceneObject>& type) {
    type.Field("offset", &LevelIndexDisplaySceneObject::offset, -1000, 1000);
}
