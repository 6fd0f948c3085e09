#pragma once
// Shows every score change of the level where it happened: a gain as a white "+12" in
// FontAssetB, anything else (a loss, or nothing) as a red "-5" or "0" in FontAssetA.

#include <string_view>

#include "game/ui/kit/effects/feedback_message.h"

class ScoreAdded;

class ScoreFeedbackMessage : public FeedbackMessage {
    ENGINE_COMPONENT(ScoreFeedbackMessage)
public:
    static constexpr std::string_view FormatString = "{0}";

    engine::ui::FontAsset* FontAssetA = nullptr;
    engine::ui::FontAsset* FontAssetB = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnScoreAdded(const ScoreAdded& e);
};
