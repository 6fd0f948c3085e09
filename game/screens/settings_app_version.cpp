/*
 * Turns the label's authored text into the version line once, in Awake: the text is looked up as a
 * localization key and the version is filled into the result.
 */
#include "game/screens/settings_app_version.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/localization/text_format.h"

void AppVersionDisplay::Awake() {
    // A label assigned in the scene wins; the search on the same object is only the fallback.
    if (!text) {
        text = GetComponent<engine::ui::Text>();
    }
    engine::ui::Text* label = text.Get();
    if (label == nullptr) {
        engine::Log::Warning("AppVersionDisplay on '" + GetGameObject().Path() +
                             "' has no text label to show the version in.");
        return;
    }
    // The result overwrites the key, so a second run would look up the finished line. With
    // "Version {0}" and version 1.2 the label reads "Version 1.2".
    label->SetText(TextFormat::Format(LocalizationManager::Localize(label->GetText()),
                                      {engine::Application::Version()}));
}

void AppVersionDisplay::Reflect(engine::TypeBuilder<AppVersionDisplay>& type) {
    type.Field("text", &AppVersionDisplay::text);
}
