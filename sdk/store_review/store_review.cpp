#include "sdk/store_review/store_review.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/state_reset.h"
#include "engine/platform/application.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/time/time.h"
#include "sdk/store_review/review_dialog_view.h"
#include "sdk/store_review/stand_in.h"

namespace sdk {
namespace detail {

struct ReviewOperationState {
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewToken> token;
};

// ReviewToken's only friend: tokens are made from ids and read back here, and the public class
// offers neither.
struct ReviewTokenAccess {
    static ReviewToken Make(uint64_t id) { return ReviewToken(id); }
    static uint64_t Id(const ReviewToken& token) { return token.id; }
};

}  // namespace detail

namespace {

constexpr const char* DialogTemplate = "templates/sdk/StoreReviewDialog.template.json";
constexpr const char* SystemName = "StoreReview";

using OperationState = detail::ReviewOperationState;

// An operation that finishes by the clock: a request, or a launch that was refused.
struct Pending {
    std::shared_ptr<OperationState> operation;
    bool isRequest = true;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    double dueAt = 0.0;
    // The tick at scheduling time. CompleteDue wants a later one, so even a zero delay cannot
    // finish within the call that made the operation.
    uint64_t startedTick = 0;
};

struct Dialog {
    std::shared_ptr<OperationState> operation;
    double shownAt = 0.0;
    // Tells an overlay that was never built from one that was destroyed later, as the reference is
    // empty in both cases.
    bool overlayMade = false;
    engine::Ref<engine::GameObject> overlay;
};

struct State {
    float requestLatency = 0.3f;
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    std::optional<ReviewAutoAnswer> autoAnswer;
    // The sum of the seconds given to Advance, not wall-clock time.
    double now = 0.0;
    uint64_t tick = 0;
    // Raised before use, so the first id is 1. The 0 of a default-constructed token therefore
    // never gets into unusedTokens.
    uint64_t lastTokenId = 0;
    std::set<uint64_t> unusedTokens;
    std::vector<Pending> pending;
    std::optional<Dialog> dialog;
    int requestCount = 0;
    int launchCount = 0;
    int dialogCount = 0;
    std::vector<int> ratings;
};

State& S() {
    static State state;
    return state;
}

void EnsureRunning() {
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        engine::StateReset::Add("sdk.StoreReview", &StoreReviewStandIn::Reset);
    }
    // Looked up by name at each call, so the system is not added twice and comes back if the frame
    // loop has lost it.
    if (!engine::Frame::HasSystem(SystemName)) {
        engine::Frame::AddSystem(engine::FramePhase::BeforeUpdate, SystemName,
                                 [] { StoreReviewStandIn::Advance(engine::Time::UnscaledDeltaTime()); });
    }
}

std::shared_ptr<OperationState> Schedule(bool isRequest, ReviewErrorCode error, float delay) {
    State& s = S();
    auto operation = std::make_shared<OperationState>();
    // With a latency of 0.3, a request made at now = 2.0 is due at 2.3.
    s.pending.push_back(Pending{operation, isRequest, error, s.now + delay, s.tick});
    return operation;
}

engine::GameObject* MakeOverlay() {
    // With no active scene nothing is built, and the null result lets AdvanceDialog end the launch
    // on its next pass.
    if (!engine::SceneManager::HasActive()) {
        return nullptr;
    }
    try {
        RegisterStoreReviewTypes();
        engine::Template* source = engine::AssetDatabase::Load<engine::Template>(DialogTemplate);
        return &engine::Instantiate(*source);
    } catch (const engine::ContentError& error) {
        // Broken dialog content is logged and handled like a dialog that could not be shown. Other
        // exceptions pass through.
        engine::Log::Error(std::string("Store review: cannot show the review dialog: ") + error.what());
        return nullptr;
    }
}

void CloseDialog(const char* how) {
    State& s = S();
    if (!s.dialog) {
        return;
    }
    // Copied because the reset below destroys the Dialog that holds this pointer.
    const std::shared_ptr<OperationState> operation = s.dialog->operation;
    if (engine::GameObject* overlay = s.dialog->overlay.Get()) {
        engine::Destroy(*overlay);
    }
    // Cleared before done is set, so a caller that sees the launch done finds no dialog showing.
    s.dialog.reset();
    operation->done = true;
    engine::Log::Info(std::string("Store review: the review dialog closed (") + how + ").");
}

void CompleteDue() {
    State& s = S();
    // Entries are gathered in scheduling order, so two requests that fall due together get rising
    // token ids.
    std::vector<Pending> due;
    std::erase_if(s.pending, [&](const Pending& entry) {
        if (entry.startedTick < s.tick && entry.dueAt <= s.now) {
            due.push_back(entry);
            return true;
        }
        return false;
    });
    for (const Pending& entry : due) {
        entry.operation->error = entry.error;
        // Launches in the pending list are refusals, so only a successful request issues a token.
        if (entry.isRequest && entry.error == ReviewErrorCode::NoError) {
            const uint64_t id = ++s.lastTokenId;
            s.unusedTokens.insert(id);
            entry.operation->token = detail::ReviewTokenAccess::Make(id);
        }
        entry.operation->done = true;
        if (entry.isRequest) {
            engine::Log::Info(entry.error == ReviewErrorCode::NoError
                                  ? "Store review: review flow ready."
                                  : "Store review: the review-flow request failed with error " +
                                        std::to_string(static_cast<int>(entry.error)) + ".");
        }
    }
}

void AdvanceDialog() {
    State& s = S();
    if (!s.dialog) {
        return;
    }
    // Nobody can answer a dialog without an overlay, so the launch is completed here. Otherwise
    // its caller could poll IsDone() for ever.
    if (!s.dialog->overlay) {
        CloseDialog(s.dialog->overlayMade ? "its scene went away" : "it could not be shown");
        return;
    }
    const ReviewAutoAnswer answer = StoreReviewStandIn::EffectiveAutoAnswer();
    // A dialog shown at 10.0 is answered on the first pass where the clock has reached 11.0.
    if (answer == ReviewAutoAnswer::Off ||
        s.now - s.dialog->shownAt < StoreReviewStandIn::AutoAnswerSeconds) {
        return;
    }
    if (answer == ReviewAutoAnswer::FiveStars) {
        StoreReviewStandIn::Rate(StoreReviewStandIn::StarCount);
    } else {
        StoreReviewStandIn::NotNow();
    }
}

}  // namespace

ReviewOperation::ReviewOperation(std::shared_ptr<const detail::ReviewOperationState> operationState)
    : state(std::move(operationState)) {}

bool ReviewOperation::IsDone() const {
    return state == nullptr || state->done;
}

ReviewErrorCode ReviewOperation::Error() const {
    return state != nullptr && state->done ? state->error : ReviewErrorCode::NoError;
}

std::optional<ReviewToken> ReviewOperation::Token() const {
    return state != nullptr && state->done ? state->token : std::nullopt;
}

ReviewManager::ReviewManager() {
    EnsureRunning();
}

ReviewOperation ReviewManager::RequestReviewFlow() {
    EnsureRunning();
    State& s = S();
    ++s.requestCount;
    return ReviewOperation(Schedule(true, s.requestError, s.requestLatency));
}

ReviewOperation ReviewManager::LaunchReviewFlow(const ReviewToken& token) {
    EnsureRunning();
    State& s = S();
    ++s.launchCount;
    const uint64_t id = detail::ReviewTokenAccess::Id(token);
    // A refused launch also returns an operation that fails on a later tick, so callers poll both
    // outcomes alike. The token is erased only after this check, so one refused because a dialog
    // shows can still be used later.
    if (s.dialog || !s.unusedTokens.contains(id)) {
        engine::Log::Warning(s.dialog ? "Store review: a review dialog already shows; this launch is refused."
                                      : "Store review: a launch with an unknown or used token is refused.");
        return ReviewOperation(Schedule(false, ReviewErrorCode::InvalidRequest, 0.0f));
    }
    s.unusedTokens.erase(id);
    ++s.dialogCount;
    auto operation = std::make_shared<OperationState>();
    Dialog dialog;
    dialog.operation = operation;
    dialog.shownAt = s.now;
    engine::GameObject* overlay = MakeOverlay();
    dialog.overlay = overlay;
    dialog.overlayMade = overlay != nullptr;
    s.dialog = std::move(dialog);
    engine::Log::Info("Store review: showing the review dialog.");
    return ReviewOperation(operation);
}

void StoreReviewStandIn::SetRequestLatency(float seconds) {
    // A negative latency counts as 0. Requests already pending keep the due time they were given.
    S().requestLatency = std::max(0.0f, seconds);
}

float StoreReviewStandIn::RequestLatency() {
    return S().requestLatency;
}

void StoreReviewStandIn::SetRequestError(ReviewErrorCode error) {
    S().requestError = error;
}

void StoreReviewStandIn::SetAutoAnswer(std::optional<ReviewAutoAnswer> answer) {
    S().autoAnswer = answer;
}

ReviewAutoAnswer StoreReviewStandIn::EffectiveAutoAnswer() {
    // An explicit answer wins, Off included, so a headless run can also be made to leave the
    // dialog open.
    if (const auto& answer = S().autoAnswer) {
        return *answer;
    }
    return engine::Application::IsHeadless() ? ReviewAutoAnswer::NotNow : ReviewAutoAnswer::Off;
}

bool StoreReviewStandIn::IsDialogShowing() {
    return S().dialog.has_value();
}

void StoreReviewStandIn::Rate(int stars) {
    State& s = S();
    if (!s.dialog) {
        return;
    }
    // Out-of-range counts are recorded as the nearest valid one: 0 as 1 and 9 as 5.
    const int given = std::clamp(stars, 1, StarCount);
    s.ratings.push_back(given);
    // The temporary string lives to the end of this statement, so the pointer stays valid
    // throughout CloseDialog.
    CloseDialog((std::to_string(given) + (given == 1 ? " star" : " stars")).c_str());
}

void StoreReviewStandIn::NotNow() {
    CloseDialog("not now");
}

int StoreReviewStandIn::RequestCount() {
    return S().requestCount;
}

int StoreReviewStandIn::LaunchCount() {
    return S().launchCount;
}

int StoreReviewStandIn::DialogCount() {
    return S().dialogCount;
}

const std::vector<int>& StoreReviewStandIn::Ratings() {
    return S().ratings;
}

void StoreReviewStandIn::Advance(float seconds) {
    State& s = S();
    // Raised before CompleteDue, so an operation made at tick 4 with no delay completes in the
    // Advance that starts tick 5.
    ++s.tick;
    s.now += std::max(0.0f, seconds);
    CompleteDue();
    AdvanceDialog();
}

void StoreReviewStandIn::Reset() {
    State& s = S();
    // The overlay belongs to the scene, so clearing the state alone would leave it on screen.
    // Operations still open are dropped and never become done, so they must not be polled across a
    // reset.
    if (s.dialog) {
        if (engine::GameObject* overlay = s.dialog->overlay.Get()) {
            engine::Destroy(*overlay);
        }
    }
    s = State{};
}

}  // namespace sdk
