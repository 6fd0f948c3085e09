#pragma once
// Controls and state of the store-review stand-in, for tests and the bot. Time is real time: the
// frame loop advances the stand-in by each frame's unscaled delta.
//
// A request completes after the request latency with a fresh token, or with the configured error.
// A launch with a valid token shows the review dialog (five stars and "Not now") on a top-most
// canvas of its own and completes when the dialog closes. Headless runs need the dialog to close by
// itself: the auto-answer option picks "Not now" or five stars after AutoAnswerSeconds; unset, it
// answers "Not now" when headless and waits for the player in a window.

#include <optional>
#include <vector>

#include "sdk/store_review/store_review.h"

namespace sdk {

enum class ReviewAutoAnswer { Off, NotNow, FiveStars };

class StoreReviewStandIn {
public:
    static constexpr int StarCount = 5;
    static constexpr float AutoAnswerSeconds = 1.0f;

    static void SetRequestLatency(float seconds);
    [[nodiscard]] static float RequestLatency();
    // Every later request fails with this code; NoError lets them succeed again.
    static void SetRequestError(ReviewErrorCode error);
    static void SetAutoAnswer(std::optional<ReviewAutoAnswer> answer);
    [[nodiscard]] static ReviewAutoAnswer EffectiveAutoAnswer();

    [[nodiscard]] static bool IsDialogShowing();
    // The player's answers in the dialog: a star count from 1 to StarCount, or "Not now".
    // Both close the dialog; they do nothing while no dialog shows.
    static void Rate(int stars);
    static void NotNow();

    [[nodiscard]] static int RequestCount();
    [[nodiscard]] static int LaunchCount();
    // Dialogs shown so far (launches with a valid token).
    [[nodiscard]] static int DialogCount();
    // Star counts given in the dialog, in order.
    [[nodiscard]] static const std::vector<int>& Ratings();

    // Advances timers by real seconds and completes what became due. The frame loop calls it.
    static void Advance(float seconds);
    // Everything back to the defaults, the dialog closed (tests).
    static void Reset();
};

}  // namespace sdk
