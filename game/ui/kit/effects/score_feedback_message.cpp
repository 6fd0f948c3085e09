/*
 * Floats a text for each score event received between Awake and OnDestroy, with the sign of the
 * score choosing format, colour and font.
 */
#include "game/ui/kit/effects/score_feedback_message.h"

#include "engine/scene/reflect.h"
#include "engine/ui/ui_assets.h"
#include "game/core/events/level_events.h"
#include "game/localization/text_format.h"

void ScoreFeedbackMessage::Reflect(engine::TypeBuilder<ScoreFeedbackMessage>& type) {
    type.Base<FeedbackMessage>()
        .Field("FontAssetA", &ScoreFeedbackMessage::FontAssetA)
        .Field("FontAssetB", &ScoreFeedbackMessage::FontAssetB);
}

void ScoreFeedbackMessage::Awake() {
    ScoreAdded::AddListener<&ScoreFeedbackMessage::OnScoreAdded>(this);
}

void ScoreFeedbackMessage::OnDestroy() {
    // Must name the same method and object as the call in Awake, so that the event does not call a
    // destroyed component.
    ScoreAdded::RemoveListener<&ScoreFeedbackMessage::OnScoreAdded>(this);
}

void ScoreFeedbackMessage::OnScoreAdded(const ScoreAdded& e) {
    if (e.Score > 0) {
        ShowRaw(TextFormat::Format("+{0}", e.Score), e.SourcePosition, engine::Color::White(), FontAssetB);
    } else {
        // A negative number brings its own minus sign, so only gains need a sign in their format.
        ShowRaw(TextFormat::Format(FormatString, e.Score), e.SourcePosition,
                engine::Color(1.0f, 0.0f, 0.0f, 1.0f), FontAssetA);
    }
}
