/*
 * Listens for praise events from creation on and turns each reason into a floating text at the
 * event's position. Bonus steps and streaks build their text here, while the other two reasons use
 * the inherited Show, which falls back to the key when there are no texts.
 */
#include "game/ui/kit/effects/praise_feedback_message.h"

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/reflection.h"
#include "game/core/events/praise_events.h"
#include "game/localization/localization_manager.h"
#include "game/localization/text_format.h"

void PraiseFeedbackMessage::Reflect(engine::TypeBuilder<PraiseFeedbackMessage>& type) {
    type.Base<FeedbackMessage>();
}

void PraiseFeedbackMessage::Awake() {
    Keep(PraiseEarned::Subscribe<&PraiseFeedbackMessage::OnPraiseEarned>(this));
}

void PraiseFeedbackMessage::OnPraiseEarned(const PraiseEarned& e) {
    switch (e.Reason) {
        case PraiseReason::BonusStep:
            ShowRaw(TextFormat::Format("x{0}", e.Count), e.SourcePosition);
            return;
        case PraiseReason::Streak: {
            // The variant is picked here instead of through Show because the count has to be
            // joined to it.
            std::vector<std::string> texts = LocalizationManager::LocalizeArray(PraiseKey);
            std::string praise = texts.empty() ? std::string() : texts[static_cast<size_t>(
                                                                     engine::Random::Range(0, static_cast<int>(texts.size())))];
            const std::string count = std::to_string(e.Count);
            // The count is argument 0 and the praise argument 1, so 6 and "Great!" give "Great!
            // x6"; without a praise text the result is "x6".
            ShowRaw(TextFormat::Format(praise.empty() ? "x{0}" : "{1} x{0}", {count, praise}), e.SourcePosition);
            return;
        }
        case PraiseReason::Smash:
        case PraiseReason::LastMoment:
            Show(PraiseKey, e.SourcePosition);
            return;
    }
}
