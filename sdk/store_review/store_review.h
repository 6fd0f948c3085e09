#pragma once
// The store-review SDK: the platform's own review dialog, asked for in two asynchronous steps.
// First request a review flow; it completes with an error code and, on success, a token. Then
// launch the flow with that token; the launch completes once the system dialog has closed, and
// never tells whether the player rated (as real stores do). A token serves for one launch only.
//
// Operations complete in a later frame than the call that made them, on the main thread; callers
// poll IsDone() once per frame. This build carries a stand-in (StoreReviewStandIn) whose dialog is
// drawn over the game.

#include <cstdint>
#include <memory>
#include <optional>

namespace sdk {

namespace detail {
struct ReviewOperationState;
struct ReviewTokenAccess;
}  // namespace detail

enum class ReviewErrorCode : int {
    NoError = 0,
    // The store could not be reached; a later request may succeed.
    ServiceUnavailable = 1,
    // A launch with a token that was never issued or was already used, or while a dialog shows.
    InvalidRequest = 2,
};

// Opaque proof of a successful review-flow request. A default-constructed token was never issued.
class ReviewToken {
public:
    ReviewToken() = default;
    [[nodiscard]] bool operator==(const ReviewToken&) const = default;

private:
    friend struct detail::ReviewTokenAccess;
    explicit ReviewToken(uint64_t id) : id(id) {}
    uint64_t id = 0;
};

// An asynchronous review operation. A default-constructed one is already done with no result.
class ReviewOperation {
public:
    ReviewOperation() = default;
    explicit ReviewOperation(std::shared_ptr<const detail::ReviewOperationState> state);

    [[nodiscard]] bool IsDone() const;
    // NoError until done.
    [[nodiscard]] ReviewErrorCode Error() const;
    // The token of a request that completed without error; empty otherwise and for launches.
    [[nodiscard]] std::optional<ReviewToken> Token() const;

private:
    std::shared_ptr<const detail::ReviewOperationState> state;
};

class ReviewManager {
public:
    // Hooks the SDK into the frame loop.
    ReviewManager();

    [[nodiscard]] ReviewOperation RequestReviewFlow();
    [[nodiscard]] ReviewOperation LaunchReviewFlow(const ReviewToken& token);
};

}  // namespace sdk
