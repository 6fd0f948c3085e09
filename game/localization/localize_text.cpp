/*
 * Enabling and a language change run the same path: find the label, take the key from it once,
 * then write the key's text back into it.
 */
#include "game/localization/localize_text.h"

#include "engine/core/log.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"
#include "game/core/events/localization_changed.h"
#include "game/localization/localization_manager.h"

void LocalizeText::OnEnable() {
    Localize();
    KeepWhileEnabled(LocalizationChanged::Subscribe<&LocalizeText::OnLocalizationChanged>(this));
}

void LocalizeText::Localize() {
    auto* label = GetComponent<engine::ui::Text>();
    if (label == nullptr) {
        engine::Log::Warning("LocalizeText on '" + GetGameObject().Path() +
                             "' has no Text on its object to localize.");
        return;
    }
    // After the first run the label shows translated text, so reading it again would take that
    // text for the key.
    if (!keyRead) {
        key = label->GetText();
        keyRead = true;
    }
    if (!key.empty()) {
        label->SetText(LocalizationManager::Localize(key));
    }
}

void LocalizeText::OnLocalizationChanged() {
    Localize();
}

void LocalizeText::Reflect(engine::TypeBuilder<LocalizeText>& type) {
    (void)type;
}
