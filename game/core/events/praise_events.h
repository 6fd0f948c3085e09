#pragma once
// A moment of play worth a word of praise: a wall smashed, a size test passed just after the size
// changed, a streak of right-size food, or a step of the finish bonus reached.

#include <cstdint>
#include <string_view>

#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "game/core/event.h"

enum class PraiseReason : int32_t { Smash, LastMoment, Streak, BonusStep };
ENGINE_REFLECT_ENUM(PraiseReason, Smash, LastMoment, Streak, BonusStep);

class PraiseEarned final : public Cindrel::Event<PraiseEarned> {
public:
    static constexpr std::string_view TypeName = "PraiseEarned";
    PraiseEarned(PraiseReason reason, int count, engine::Vector3 sourcePosition)
        : Reason(reason), Count(count), SourcePosition(sourcePosition) {}

    const PraiseReason Reason;
    // The streak's length, or the bonus step's multiplier; 0 for the other reasons.
    const int Count;
    // Where the praise pops up, in world space.
    const engine::Vector3 SourcePosition;

    static void ListFields(const PraiseEarned& e, Cindrel::EventFields& fields) {
        fields.Add("Reason", e.Reason).Add("Count", e.Count).Add("SourcePosition", e.SourcePosition);
    }
};
