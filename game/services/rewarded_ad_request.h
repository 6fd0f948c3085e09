#pragma once
// One requester's rewarded ad. It answers only the first AdFinished of its own source after its
// request: an ad watched to its end reports Watched and then Skipped, and that trailing result must
// neither bring the offer back nor pay a second time. A result nobody asked for is ignored too.

#include <optional>
#include <string>
#include <string_view>

#include "game/core/events/ad_events.h"

class RewardedAdRequest {
public:
    explicit RewardedAdRequest(std::string_view sourceId) : sourceId(sourceId) {}

    // Pending before the raise: an ad controller that answers at once (an empty ad unit) delivers
    // its AdFinished inside this call.
    void Request() {
        pending = true;
        AdRequested::Raise(AdType::Rewarded, sourceId, true);
    }

    // The result when e answers the pending request, which ends it; nothing otherwise.
    [[nodiscard]] std::optional<AdResult> Answer(const AdFinished& e) {
        if (!pending || e.SourceId != sourceId) {
            return std::nullopt;
        }
        pending = false;
        return e.AdResult;
    }

    // Stops waiting: a later result of the old request is ignored.
    void Forget() { pending = false; }

    [[nodiscard]] bool Pending() const { return pending; }
    [[nodiscard]] const std::string& SourceId() const { return sourceId; }

private:
    std::string sourceId;
    bool pending = false;
};
