/*
 * Chooses the text to float and leaves the pooling and animation to the base class. The public
 * Show picks a localized variant and passes it to ShowRaw, whose overloads take a label from the
 * base Show and fill it in, or do nothing when it returns null.
 */
#include "game/ui/kit/effects/feedback_message.h"

#include <vector>

#include "engine/core/random.h"
#include "engine/scene/reflect.h"
#include "game/localization/localization_manager.h"

void FeedbackMessage::Reflect(engine::TypeBuilder<FeedbackMessage>& type) {
    type.Field("showDuration", &FeedbackMessage::showDuration)
        .Field("hideDuration", &FeedbackMessage::hideDuration)
        .Field("hideOffset", &FeedbackMessage::hideOffset);
}

void FeedbackMessage::Start() {
    message = GetComponentInChildren<engine::ui::Text>(true);
    FeedbackGraphic::Start();
}

void FeedbackMessage::Show(std::string_view key, const engine::Vector3& worldPosition) {
    std::vector<std::string> texts = LocalizationManager::LocalizeArray(key);
    if (texts.empty()) {
        // A key without texts is shown as it stands, which also keeps the range below from being
        // empty.
        texts.emplace_back(key);
    }
    // The index runs from 0 to size - 1: three texts give 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(texts.size()));
    ShowRaw(std::move(texts[static_cast<size_t>(index)]), worldPosition);
}

void FeedbackMessage::ShowRaw(std::string text, const engine::Vector3& worldPosition) {
    if (engine::ui::Text* label = Show(worldPosition)) {
        label->SetText(std::move(text));
    }
}

void FeedbackMessage::ShowRaw(std::string text, const engine::Vector3& worldPosition, engine::Color color) {
    if (engine::ui::Text* label = Show(worldPosition, color)) {
        label->SetText(std::move(text));
    }
}

void FeedbackMessage::ShowRaw(std::string text, const engine::Vector3& worldPosition, engine::Color color,
                              engine::ui::FontAsset* font) {
    if (engine::ui::Text* label = Show(worldPosition)) {
        // The base resets the colour each time a slot is reused but not the font, which stays on
        // the pooled label until another call sets one.
        label->SetFont(font);
        label->SetText(std::move(text));
        label->SetColor(color);
    }
}
