#pragma once
// Floating texts: a localized message (one of the variants of its key, picked at random) or a
// text as given, on a copy of the template label.

#include <string>
#include <string_view>

#include "engine/ui/text.h"
#include "game/ui/kit/effects/feedback_graphic.h"

namespace engine::ui {
class FontAsset;
}

class FeedbackMessage : public FeedbackGraphic<engine::ui::Text> {
    ENGINE_COMPONENT(FeedbackMessage)
public:
    // The first text label on the object or below it, found at start.
    engine::Ref<engine::ui::Text> message;

    // One element of the key's localized array, chosen uniformly at random.
    void Show(std::string_view key, const engine::Vector3& worldPosition);
    void ShowRaw(std::string text, const engine::Vector3& worldPosition);
    void ShowRaw(std::string text, const engine::Vector3& worldPosition, engine::Color color);
    // The colour is reset to the template's, then the font, the text and the colour are set.
    void ShowRaw(std::string text, const engine::Vector3& worldPosition, engine::Color color,
                 engine::ui::FontAsset* font);

protected:
    using FeedbackGraphic::Show;
    [[nodiscard]] engine::ui::Text* Graphic() const override { return message.Get(); }
    void Start() override;
};
