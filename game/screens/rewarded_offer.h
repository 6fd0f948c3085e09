#pragma once
// What the summary and the revive offer share about their rewarded ad: the request, the open offer
// that keeps interstitials away while the player answers, and whether this showing is answered
// already (paid, revived, left or declined). Each showing is answered once, whatever the ad reports
// after its first result and however often a button is tapped.

#include <optional>
#include <string_view>

#include "game/core/events/ad_events.h"
#include "game/services/rewarded_ad_request.h"
#include "game/ui/kit/open_offer.h"

class RewardedOffer {
public:
    explicit RewardedOffer(std::string_view sourceId) : ad(sourceId) {}

    // A new showing: nothing answered, no ad awaited (a late result of an older one is ignored),
    // the offer open.
    void Open() {
        answered = false;
        ad.Forget();
        offer.Open();
    }
    // Once the panel has hidden.
    void Close() { offer.Close(); }

    // Neither answered nor waiting for the ad: a button may act.
    [[nodiscard]] bool Idle() const { return !answered && !ad.Pending(); }
    [[nodiscard]] bool Answered() const { return answered; }
    [[nodiscard]] bool AdPending() const { return ad.Pending(); }

    void RequestAd() { ad.Request(); }
    // The result when e answers this showing's ad request and the showing is still unanswered.
    [[nodiscard]] std::optional<AdResult> AdResultOf(const AdFinished& e) {
        const std::optional<AdResult> result = ad.Answer(e);
        if (!result || answered) {
            return std::nullopt;
        }
        return result;
    }
    // Marks the showing answered; false when it was already.
    [[nodiscard]] bool Answer() {
        if (answered) {
            return false;
        }
        answered = true;
        return true;
    }

private:
    RewardedAdRequest ad;
    OpenOffer offer;
    bool answered = false;
};
