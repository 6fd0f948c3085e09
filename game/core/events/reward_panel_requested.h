#pragma once
// Opens the reward panel. The level summary raises it in place of LevelSummaryFinished when it
// leaves with the reward progress full, so that the road goes on from the reward panel's close.

#include <string_view>

#include "game/core/event.h"

class RewardPanelRequested final : public Cindrel::Event<RewardPanelRequested> {
public:
    static constexpr std::string_view TypeName = "RewardPanelRequested";
    static void ListFields(const RewardPanelRequested&, Cindrel::EventFields&) {}
};
