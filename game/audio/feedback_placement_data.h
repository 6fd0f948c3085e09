#pragma once
// The feedback table: which vibration and which sound accompany each moment of the game. Code
// names the moment; designers choose what the player feels and hears.

#include <cstdint>
#include <vector>

#include "engine/core/enum_info.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "game/core/events/vibration_type.h"

namespace engine {
class AudioClip;
}

class FeedbackEventData {
public:
    enum class FeedbackEventType : int32_t {
        UiButtonClicked = 0,
        RewardClaim = 1,
        Placement1 = 2,
        Placement2 = 3,
        Placement3 = 4,
        Transform = 5,
        Collect = 6,
        WallDestroy = 7,
        WallHit = 8,
        TransformCloud = 9,
        OrganCrush = 10,
        PraiseSmash = 11,
        PraiseLastMoment = 12,
        PraiseStreak = 13,
        FinishBonusStep = 14,
        FinishBonusScore = 15,
    };

    FeedbackEventType feedbackEventType = FeedbackEventType::UiButtonClicked;
    VibrationType vibrationType = VibrationType::None;
    engine::AudioClip* audioClip = nullptr;  // may be empty
};
ENGINE_REFLECT_ENUM(FeedbackEventData::FeedbackEventType, UiButtonClicked, RewardClaim, Placement1,
                    Placement2, Placement3, Transform, Collect, WallDestroy, WallHit, TransformCloud,
                    OrganCrush, PraiseSmash, PraiseLastMoment, PraiseStreak, FinishBonusStep, FinishBonusScore);

// Several entries may name the same moment; all of them fire, in table order.
class FeedbackPlacementData : public engine::Asset {
    ENGINE_ASSET(FeedbackPlacementData)
public:
    std::vector<FeedbackEventData> feedbacks;
};
