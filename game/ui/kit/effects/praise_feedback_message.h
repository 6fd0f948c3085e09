#pragma once
// Shows each praise of the run where it was earned: one of the sheet's praise texts for a smash, a
// last-moment size test and a food streak (the streak with its length, "Great! x6"), and a
// finish-bonus step as its multiplier, "x3".

#include <string_view>

#include "game/ui/kit/effects/feedback_message.h"

class PraiseEarned;

class PraiseFeedbackMessage : public FeedbackMessage {
    ENGINE_COMPONENT(PraiseFeedbackMessage)
public:
    static constexpr std::string_view PraiseKey = "PraiseMessages";

    void Awake() override;
    void OnPraiseEarned(const PraiseEarned& e);
};
