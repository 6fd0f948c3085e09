/*
 * Shows the revive price in the current language, taking the label's initial text as the
 * localization key. Enabling the label and each language change while it is enabled lead to
 * Refresh, which reads the key once and then formats the translation with the panel's price.
 */
#include "game/screens/revive_price_label.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/text.h"
#include "game/core/events/localization_changed.h"
#include "game/localization/localization_manager.h"
#include "game/localization/text_format.h"
#include "game/screens/revive_panel.h"

void RevivePriceLabel::OnEnable() {
    KeepWhileEnabled(LocalizationChanged::Subscribe<&RevivePriceLabel::OnLocalizationChanged>(this));
    Refresh();
}

void RevivePriceLabel::OnLocalizationChanged() {
    Refresh();
}

void RevivePriceLabel::Refresh() {
    // Read only once, because SetText below replaces the key with the finished text; a second read
    // would take that text for a key.
    if (!keyRead) {
        keyRead = true;
        label = GetComponent<engine::ui::Text>();
        if (engine::ui::Text* text = label.Get()) {
            key = text->GetText();
        } else {
            engine::Log::Warning("RevivePriceLabel on '" + GetGameObject().Path() +
                                 "' finds no Text on its object to show the price on.");
        }
    }
    engine::ui::Text* text = label.Get();
    if (text == nullptr) {
        return;
    }
    // Without a panel the price reads 0.
    const RevivePanel* offer = panel.Get();
    text->SetText(
        TextFormat::Format(LocalizationManager::Localize(key), offer != nullptr ? offer->revivePrice : 0));
}

void RevivePriceLabel::Reflect(engine::TypeBuilder<RevivePriceLabel>& type) {
    type.Field("panel", &RevivePriceLabel::panel);
}
