/*
 * Tests the cover drawn between levels and the currency panel that comes and goes around them.
 * FlowLog writes down the transition's events in the order they arrive, and the tests step time in
 * small amounts to place those events against the movement of the cover. A parameterised suite
 * settles which ends of a level bring the cover up. The currency tests run the panel from the
 * policy through one level and back.
 */
#include <string>
#include <vector>

#include "game/core/events/level_events.h"
#include "game/screens/currency_panel.h"
#include "game/screens/level_transition_panel.h"
#include "game/core/events/screen_events.h"
#include "tests/game/screens/screens_fixture.h"

namespace {

// The names of the transition's events, in delivery order.
class FlowLog {
public:
    FlowLog() {
        LevelTransitionStarted::AddListener<&FlowLog::Note<LevelTransitionStarted>>(this);
        PauseToggled::AddListener<&FlowLog::Note<PauseToggled>>(this);
        LevelSummaryStarted::AddListener<&FlowLog::Note<LevelSummaryStarted>>(this);
        LevelTransitionFinished::AddListener<&FlowLog::Note<LevelTransitionFinished>>(this);
    }
    ~FlowLog() {
        LevelTransitionStarted::RemoveListener<&FlowLog::Note<LevelTransitionStarted>>(this);
        PauseToggled::RemoveListener<&FlowLog::Note<PauseToggled>>(this);
        LevelSummaryStarted::RemoveListener<&FlowLog::Note<LevelSummaryStarted>>(this);
        LevelTransitionFinished::RemoveListener<&FlowLog::Note<LevelTransitionFinished>>(this);
    }
    // The listeners are registered with this object's address. A copy would not be registered, yet
    // its destructor would try to remove listeners.
    FlowLog(const FlowLog&) = delete;
    FlowLog& operator=(const FlowLog&) = delete;

    template <class T>
    void Note(const T&) {
        names.emplace_back(T::TypeName);
    }
    std::vector<std::string> names;
};

// Answers the end of the pause with one more event, as a listener in the game may.
void AnswerPause(const PauseToggled& e) {
    // Only the end of a pause is answered; the event is raised for its start as well.
    if (!e.IsPaused) {
        LevelSummaryStarted::Raise();
    }
}

class TransitionTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        panel = &MakePanel<LevelTransitionPanel>("Transition");
        Activate(*panel);
        // The panel hides itself at its start. This frame puts that behind the tests before they
        // raise anything.
        Frames(1);
    }

    LevelTransitionPanel* panel = nullptr;
};

TEST_F(TransitionTest, TheHideAtStartAnnouncesNothing) {
    FlowLog log;
    Frames(30);
    EXPECT_TRUE(log.names.empty());
    EXPECT_TRUE(Hidden(*panel));
}

TEST_F(TransitionTest, CoversThenAnnouncesThenUncoversThenEndsThePauseBeforeTheTransition) {
    FlowLog log;
    // Added after the log has registered, so the log notes the pause before the answer to it.
    PauseToggled::AddListener<&AnswerPause>();
    LevelSummaryFinished::Raise();
    // Drops what was announced as the cover set off, so the log holds only what follows.
    log.names.clear();

    Seconds(0.2f);
    EXPECT_TRUE(log.names.empty()) << "nothing before the cover is up";
    // Now 0.27 seconds in: the cover needs more than 0.2 and is complete by here. The same time
    // again takes it away, 0.54 in all.
    Seconds(0.07f);
    EXPECT_EQ(log.names, std::vector<std::string>{"LevelTransitionStarted"});
    EXPECT_FALSE(Hidden(*panel)) << "the cover is going away, not gone";

    Seconds(0.27f);
    EXPECT_TRUE(Hidden(*panel));
    // The answer to the pause is delivered before the transition ends.
    EXPECT_EQ(log.names, (std::vector<std::string>{"LevelTransitionStarted", "PauseToggled",
                                                   "LevelSummaryStarted", "LevelTransitionFinished"}));
    // The log removes its own listeners, but this free function has no owner to do so and would go
    // on answering in later tests.
    PauseToggled::RemoveListener<&AnswerPause>();
}

// A way for a level to end, and whether the cover should follow it. Completed and Failed do not
// bring it up by themselves; the summary's end or a declined revive does.
struct CoverCase {
    const char* name;
    void (*raise)();
    bool covers;
};

class TransitionTriggerTest : public TransitionTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(TransitionTriggerTest, CoversAfterTheSummaryADeclinedReviveOrAnExitOnly) {
    Recorder<LevelTransitionStarted> started;
    GetParam().raise();
    // Longer than the 0.54 seconds of a full run, so a cover that was going to start has had its
    // time.
    Seconds(0.6f);
    EXPECT_EQ(started.Count(), GetParam().covers ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TransitionTriggerTest,
    ::testing::Values(CoverCase{"Summary", [] { LevelSummaryFinished::Raise(); }, true},
                      CoverCase{"ReviveDeclined", [] { ReviveDeclined::Raise(); }, true},
                      CoverCase{"Exited", [] { LevelFinished::Raise(0, LevelResult::Exited, 0); }, true},
                      CoverCase{"Completed", [] { LevelFinished::Raise(0, LevelResult::Completed, 0); },
                                false},
                      CoverCase{"Failed", [] { LevelFinished::Raise(0, LevelResult::Failed, 0); }, false}),
    [](const ::testing::TestParamInfo<CoverCase>& param) { return std::string(param.param.name); });

class CurrencyPanelTest : public ScreensTest {};

TEST_F(CurrencyPanelTest, WaitsForThePolicyThenHidesDuringLevelsAndReturnsAfterThem) {
    CurrencyPanel& currency = MakePanel<CurrencyPanel>("Currency");
    Activate(currency);
    Frames(1);
    EXPECT_TRUE(Hidden(currency));
    // Only the event is raised and the saved flag stays unset, so it is the event that brings the
    // panel up.
    PolicyAccepted::Raise();
    Frames(1);
    EXPECT_TRUE(Shown(currency));

    LevelStarted::Raise(0, 0, 1.0f);
    Frames(30);
    EXPECT_TRUE(Hidden(currency));
    // Here a failed level is enough to bring the panel back, with no transition in between.
    LevelFinished::Raise(0, LevelResult::Failed, 0);
    Frames(30);
    EXPECT_TRUE(Shown(currency));
}

TEST_F(CurrencyPanelTest, WithThePolicyAcceptedItShowsAtOnceAtStart) {
    AcceptPolicy();
    CurrencyPanel& currency = MakePanel<CurrencyPanel>("Currency");
    Activate(currency);
    Frames(1);
    EXPECT_TRUE(Shown(currency));
}

}  // namespace
