#pragma once
// The rating offer. After a completed level whose number is a power of two from initialLevel on
// (4, 8, 16, ... by default), and unless the player already rated, a request is scheduled and
// carried out when the level summary has finished, never during it. Two modes, per scene:
//
// - Panel: a row of stars, submit and decline. Four stars or more open the app's store page, fewer
//   (none included) a feedback e-mail to the support address; submitting stores 1 under "Rated"
//   so the panel never comes back, declining lets it come back at the next power of two.
// - Store-review API: the platform's own dialog. A review flow is requested when the request is
//   scheduled (the token arrives in a later frame), and launched at the first summary end that
//   finds a token. A token serves one launch, so a later request prepares again whenever no token
//   is stored, and no launch is ever made without one. A request made while a preparation still
//   runs is carried out at a later summary end, after the preparation has succeeded; a failed
//   preparation leaves the request scheduled until the next qualifying level prepares again.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "game/ui/kit/panel.h"
#include "sdk/store_review/store_review.h"

class LevelFinished;
class StringVariable;

namespace engine::ui {
class Button;
}

class RatePanel : public Panel {
    ENGINE_COMPONENT(RatePanel)
public:
    static constexpr const char* RatedKey = "Rated";

    StringVariable* SupportEmail = nullptr;
    engine::Ref<engine::ui::Button> rateSubmitButton;
    engine::Ref<engine::ui::Button> rateDeclineButton;
    // Star i (0-based) gives the rating i + 1; each carries a mask whose own graphic is the filled star.
    std::vector<engine::Ref<engine::ui::Button>> stars;
    int initialLevel = 4;
    bool useSystemReviewAPI = false;
    bool systemReviewAPIRequestPrepared = false;
    bool showScheduled = false;
    int currentRating = 0;

    // Binds the buttons and subscribes; on phones, lets the store's deep link open.
    void Awake() override;
    void OnDestroy() override;

    // Starts at no star.
    void Show(bool shouldAnimate = true) override;
    void SetRating(int rating);

    void OnRateSubmitButtonClicked();
    void OnRateDeclineButtonClicked();

    [[nodiscard]] bool HasReviewToken() const { return playReviewInfo.has_value(); }
    [[nodiscard]] bool IsPreparingReview() const;

private:
    void OnLevelFinished(const LevelFinished& e);
    void OnLevelSummaryFinished();
    [[nodiscard]] bool ShouldAsk(int levelNumber) const;
    void Submit();
    engine::Routine PrepareReview();
    engine::Routine LaunchReview();

    std::unique_ptr<sdk::ReviewManager> reviewManager;
    std::optional<sdk::ReviewToken> playReviewInfo;
    engine::RoutineHandle preparation;
    engine::RoutineHandle launch;
};
