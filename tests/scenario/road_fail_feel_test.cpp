// A lost run explains itself, through the player's path: the real main scene with its cameras, a
// finger on the buttons and the ad stand-in ending its ads as it does. The reason shows in words at
// the moment of the failure while the game slows down and speeds up again, the level still ends,
// the revive offer counts down on its ring and lets the player decline only after a moment, and
// each sound of play starts at its moment.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_report.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/feel/fail_slow_motion.h"
#include "game/screens/revive_panel.h"
#include "tests/scenario/road_fixture.h"

namespace {

using road_testing::PhoneRoadTest;
using road_testing::RoadTest;
using road_testing::Timeline;

constexpr const char* Banner = "Canvas/FailReasonBanner";
constexpr const char* BannerText = "Canvas/FailReasonBanner/Content/Ribbon/Reason";
constexpr const char* Revive = "Canvas/RevivePanel";
constexpr const char* ReviveTitle = "Canvas/RevivePanel/Content/Safe/Card/Title";
constexpr const char* Ring = "Canvas/RevivePanel/Content/Safe/Card/Countdown/Ring";
constexpr const char* AdRevive = "Canvas/RevivePanel/Content/Safe/Offer/AdReviveGroup/Button";
constexpr const char* CurrencyRevive = "Canvas/RevivePanel/Content/Safe/Offer/CurrencyReviveGroup/Button";
constexpr const char* StyledDecline = "Canvas/RevivePanel/Content/Safe/Offer/Close";
constexpr const char* TryAgain = "Canvas/RevivePanel/Content/Safe/TryAgainGroup/Button";

// Every sound that starts or stops, with the frame it happened in.
class SoundLog {
public:
    // The clip and source names are copied into own strings, so an entry stays valid after the
    // report that carried them is gone.
    struct Entry {
        engine::SoundReport::Kind kind;
        std::string clip;
        std::string source;
        bool looped;
        int64_t frame;
    };
    // From here until destruction every Start and Stop report lands in entries in the order it
    // arrives; other kinds of report are dropped. Sounds that started before the log was made are
    // not in it, so a test makes the log before it plays.
    SoundLog() {
        engine::SoundReports::SetListener([this](const engine::SoundReport& report) {
            if (report.kind == engine::SoundReport::Kind::Start ||
                report.kind == engine::SoundReport::Kind::Stop) {
                entries.push_back({report.kind, std::string(report.clip), std::string(report.source),
                                   report.looped, engine::Time::FrameCount()});
            }
        });
    }
    ~SoundLog() { engine::SoundReports::SetListener({}); }
    // The listener holds the address of this log. A copy would receive no reports, and its
    // destructor would replace the listener while the first log still needs it.
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    // Returns copies in the order the sounds started, so index 0 is the earliest start of the
    // clip. The name must match exactly, and a clip that was never heard gives an empty list.
    [[nodiscard]] std::vector<Entry> Starts(const std::string& clip) const {
        std::vector<Entry> found;
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(found), [&](const Entry& e) {
            return e.kind == engine::SoundReport::Kind::Start && e.clip == clip;
        });
        return found;
    }
    [[nodiscard]] std::vector<Entry> Stops(const std::string& clip) const {
        std::vector<Entry> found;
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(found), [&](const Entry& e) {
            return e.kind == engine::SoundReport::Kind::Stop && e.clip == clip;
        });
        return found;
    }

    std::vector<Entry> entries;
};

// Base is a template parameter, so the same helpers serve the plain road and the phone road. For
// that reason inherited members need this-> in here, and FindObjectOfType needs the template
// keyword.
template <class Base>
class FeelRoad : public Base {
protected:
    void SetUp() override {
        // The base comes first because it registers the types and resets the state. A Timeline
        // subscribes in its constructor, so making them afterwards keeps events of the setup out
        // of the counts.
        Base::SetUp();
        finished = std::make_unique<Timeline<LevelFinished>>();
        revives = std::make_unique<Timeline<ReviveUsed>>();
        declines = std::make_unique<Timeline<ReviveDeclined>>();
        transitions = std::make_unique<Timeline<LevelTransitionStarted>>();
        ads = std::make_unique<Timeline<AdFinished>>();
    }

    // The main scene with the given level asset (or the test road) as the level of every spawn.
    void LoadLevel(const char* level) {
        engine::SceneManager::LoadNow("scenes/main.scene.json");
        LevelsManager* levels = this->GetScene().template FindObjectOfType<LevelsManager>();
        ASSERT_NE(levels, nullptr);
        // The level has to be set between loading the scene and the first Step, because the first
        // frame already spawns it. Set later, the scene would have spawned without it.
        levels->testLevel = engine::AssetDatabase::Load<CustomLevel>(
            level != nullptr ? level : "levels/fixtures/test_road.asset.json");
        ASSERT_NE(levels->testLevel, nullptr);
        this->Step(2);
        // Play clicks the button without waiting for it, so the home panel must be fully shown
        // before a test goes on.
        ASSERT_TRUE(this->RunUntil([&] { return this->PanelShown("Canvas/HomePanel"); }, 5.0f));
    }
    // The test road with gates and a fail zone after them, played until the revive offer shows.
    void PlayToTheOffer(int gates) {
        LoadLevel(nullptr);
        // Place hangs its objects on the spawned road, so this works only after LoadLevel has run
        // its frames. With 2 gates they stand at z 20 and 45 and the fail zone at 25 * 2 + 25 =
        // 75.
        this->PlaceGatesAndAFailZone(gates);
        this->Play();
        ASSERT_TRUE(this->RunUntil([&] { return this->PanelShown(Revive); }, 30.0f))
            << "the level never failed";
        // The offer depends on the number of gates passed, so a run that missed one would test the
        // wrong case.
        ASSERT_EQ(Game::Instance()->passedGatesCount, gates);
    }

    [[nodiscard]] std::string TextAt(const char* path) {
        engine::GameObject* object = this->Find(path);
        const engine::ui::Text* text = object != nullptr ? object->GetComponent<engine::ui::Text>() : nullptr;
        // A missing object or text gives a marker with the path instead of a null access, so the
        // failed comparison names what was not found.
        return text != nullptr ? text->GetText() : "<no text at " + std::string(path) + ">";
    }
    // Only the active flag counts here, not the alpha that PanelShown also asks for. It therefore
    // turns true in the first frame of the banner, which the tests use as the moment of the
    // failure.
    [[nodiscard]] bool BannerUp() {
        engine::GameObject* content = this->Find(std::string(Banner) + "/Content");
        return content != nullptr && content->ActiveSelf();
    }
    [[nodiscard]] engine::ui::Image* RingImage() {
        engine::GameObject* object = this->Find(Ring);
        return object != nullptr ? object->GetComponent<engine::ui::Image>() : nullptr;
    }
    [[nodiscard]] RevivePanel& Panel() { return *this->GetScene().template FindObjectOfType<RevivePanel>(); }

    std::unique_ptr<Timeline<LevelFinished>> finished;
    std::unique_ptr<Timeline<ReviveUsed>> revives;
    std::unique_ptr<Timeline<ReviveDeclined>> declines;
    std::unique_ptr<Timeline<LevelTransitionStarted>> transitions;
    std::unique_ptr<Timeline<AdFinished>> ads;
};

using FeelRoadTest = FeelRoad<RoadTest>;
using PhoneFeelRoadTest = FeelRoad<PhoneRoadTest>;

struct ReasonCase {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores but no spaces.
    const char* name;
    const char* level;  // null: the test road with a gate and the fail zone after it
    const char* reason;
};

// FeelRoadTest is already a fixture, so WithParamInterface only adds GetParam() to it.
class FailReasonTest : public FeelRoadTest, public testing::WithParamInterface<ReasonCase> {};

// The player presses Play and touches nothing more: each level fails its own way.
TEST_P(FailReasonTest, TheReasonShowsAtTheFailureAndHeadsTheReviveOffer) {
    const ReasonCase& c = GetParam();
    LoadLevel(c.level);
    // The test road has no obstacles of its own, so without a fail zone the run would not fail.
    // One gate puts the zone at z 50.
    if (c.level == nullptr) {
        PlaceGatesAndAFailZone(1);
    }
    EXPECT_FALSE(BannerUp());
    Play();
    ASSERT_TRUE(RunUntil([&] { return BannerUp(); }, 60.0f)) << "no reason was shown";
    EXPECT_EQ(Game::Instance()->state, State::InMenu) << "the banner comes with the failure";
    // The banner and LevelFinished are two separate moments: the event follows about a second of
    // game time later, as the slow motion test below measures.
    EXPECT_EQ(finished->Count(), 0u) << "before the level's end is announced";
    EXPECT_EQ(TextAt(BannerText), c.reason);
    ASSERT_TRUE(RunUntil([&] { return PanelShown(Revive); }, 5.0f));
    EXPECT_EQ(TextAt(ReviveTitle), c.reason);
    ASSERT_TRUE(RunUntil([&] { return PanelHidden(Banner); }, 1.0f)) << "the offer takes the screen";

    // Declining and starting again shows that the reason does not stick: the title must fall back
    // to its neutral text once the new run is going.
    ClickWhenOffered(TryAgain);
    ClickWhenOffered("Canvas/HomePanel/Content/PlayButton");
    ASSERT_EQ(Game::Instance()->state, State::GameIsRunning);
    EXPECT_EQ(TextAt(ReviveTitle), "Level failed") << "a new run has no reason yet";
}

INSTANTIATE_TEST_SUITE_P(
    Situations, FailReasonTest,
    testing::Values(ReasonCase{"Level1WallWantsBig", "levels/level_01.asset.json", "Too small!"},
                    ReasonCase{"Level2TunnelWantsSmall", "levels/level_02.asset.json", "Too big!"},
                    ReasonCase{"Level12CrowdIsLost", "levels/level_12.asset.json", "Crowd lost!"},
                    ReasonCase{"RoadFailZone", nullptr, "Fell!"}),
    [](const testing::TestParamInfo<ReasonCase>& param) { return param.param.name; });

TEST_F(FeelRoadTest, TheGameSlowsDownAtTheFailureAndBackWithinItsRealSecondsAndTheLevelStillEnds) {
    LoadLevel(nullptr);
    PlaceGatesAndAFailZone(1);
    const FailSlowMotion* slow = GetScene().FindObjectOfType<FailSlowMotion>();
    ASSERT_NE(slow, nullptr);
    Play();
    ASSERT_TRUE(RunUntil([&] { return BannerUp(); }, 30.0f));
    const double failedAt = engine::Time::GameTimeAsDouble();
    EXPECT_TRUE(slow->Running());
    int slowFrames = 0;
    float lowest = 1.0f;
    // The limit of 600 frames, 10 s at 60 frames a second, ends the loop if the slow motion never
    // stops; the comparison with the planned time then fails.
    while (slow->Running() && slowFrames < 600) {
        lowest = std::min(lowest, engine::Time::TimeScale());
        Step();
        ++slowFrames;
    }
    // Step advances one frame of fixed real length whatever the time scale is, so counting frames
    // measures real time while GameTimeAsDouble measures the slowed time.
    const float realSeconds = static_cast<float>(slowFrames) * Frame;
    const float planned = slow->easeIn + slow->hold + slow->easeOut;
    EXPECT_NEAR(lowest, slow->slowScale, 0.01f);
    EXPECT_NEAR(realSeconds, planned, 2.0f * Frame) << "bounded by real time";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Compares both clocks over the same frames. If the three phases add up to 1 s, for example,
    // less than 0.6 s of game time may have passed.
    EXPECT_LT(engine::Time::GameTimeAsDouble() - failedAt, planned * 0.6) << "game time ran slower";

    ASSERT_TRUE(RunUntil([&] { return finished->Count() > 0; }, 3.0f)) << "the level's end never came";
    EXPECT_EQ(finished->Last().LevelResult, LevelResult::Failed);
    // The Timeline notes the game time of each delivery, so the second is counted on the slowed
    // clock and lasts longer than a second for the player.
    EXPECT_NEAR(finished->times.back() - failedAt, 1.0, 2.0 * Frame) << "1 s of game time after the failure";
}

TEST_F(FeelRoadTest, TheRingEmptiesWithTheOffersTimeAndTheOfferIsDeclinedWhenItRunsOut) {
    // Two gates are needed here: after a single one there is no offer and the ring stays hidden,
    // as the next test shows.
    PlayToTheOffer(2);
    RevivePanel& panel = Panel();
    ASSERT_GT(panel.offerDuration, 0.0f);
    engine::ui::Image* ring = RingImage();
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->GetGameObject().ActiveInHierarchy());
    const float shownFor = panel.offerDuration - panel.OfferTimeLeft();
    EXPECT_LT(shownFor, 0.5f);
    for (float at : {1.0f, 2.5f, 4.0f, 5.5f}) {
        // Waits up to a fixed moment of the offer instead of a fixed length, so rounding to whole
        // frames does not add up over the samples. If the offer has been up for 0.2 s, the first
        // wait is 0.8 s.
        Wait(at - (panel.offerDuration - panel.OfferTimeLeft()));
        const float left = panel.OfferTimeLeft();
        EXPECT_NEAR(left, panel.offerDuration - at, 2.0f * Frame) << at;
        EXPECT_NEAR(ring->FillAmount(), left / panel.offerDuration, 1e-4f) << at;
    }
    EXPECT_EQ(declines->Count(), 0u);
    // The last sample is at 5.5 s and this wait allows one more second, so the test fits an
    // offerDuration between 5.5 and about 6.5 s. Another duration needs other sample times.
    ASSERT_TRUE(RunUntil([&] { return declines->Count() > 0; }, 1.0f)) << "the offer never ran out";
    EXPECT_NEAR(ring->FillAmount(), 0.0f, 1e-4f);
    EXPECT_EQ(revives->Count(), 0u);
    ASSERT_TRUE(RunUntil([&] { return transitions->Count() > 0; }, 3.0f)) << "a run-out offer is a decline";
    // The extra second would bring out a second decline, for instance one sent again by the
    // closing panel.
    Wait(1.0f);
    EXPECT_EQ(declines->Count(), 1u);
}

TEST_F(FeelRoadTest, WithoutAnOfferThereIsNoRingAndTryAgainIsThereAtOnce) {
    PlayToTheOffer(1);
    engine::ui::Image* ring = RingImage();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return Clickable(TryAgain); }, 0.5f)) << "no delay without an offer";
    // Longer than the timed offer of the test above can last, so a countdown running unseen would
    // have declined by now.
    Wait(7.0f);
    EXPECT_EQ(declines->Count(), 0u) << "nothing runs out";
    Click(TryAgain);
    EXPECT_EQ(declines->Count(), 1u);
}

TEST_F(FeelRoadTest, TheDeclinesAreNotClickableBeforeTheDelayAndAreAfterIt) {
    PlayToTheOffer(2);
    RevivePanel& panel = Panel();
    ASSERT_GT(panel.declineDelay, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return Clickable(AdRevive); }, 1.0f)) << "the revive is offered at once";
    // Each Click runs two frames, one for the press and one for the release, so the taps
    // themselves move the offer's time on and the loop needs no Step.
    while (panel.offerDuration - panel.OfferTimeLeft() < panel.declineDelay - 2.0f * Frame) {
        ASSERT_FALSE(Clickable(TryAgain));
        ASSERT_FALSE(Clickable(StyledDecline));
        // Click sends the pointer to the button's centre without asking whether the button can be
        // reached. ClickWhenOffered would wait for the delay to pass and so miss the point.
        Click(TryAgain);
        Click(StyledDecline);
    }
    EXPECT_EQ(declines->Count(), 0u) << "taps before the delay land on nothing";
    EXPECT_EQ(revives->Count(), 0u);
    // They take taps at once and fade in over a quarter of a second.
    ASSERT_TRUE(
        RunUntil([&] { return Clickable(TryAgain) && Clickable(StyledDecline); }, 0.25f + 4.0f * Frame));
    Click(TryAgain);
    EXPECT_EQ(declines->Count(), 1u);
}

// The ad stand-in as a player meets it: the ring stands still while the ad runs and goes on from
// there when the ad is closed early (Skipped) and the offer comes back.
TEST_F(PhoneFeelRoadTest, TheRingStandsStillWhileTheReviveAdRuns) {
    sdk::AdMediationStandIn::SetAutoClose(sdk::AdAutoClose::CloseEarly);
    SetCurrency(0);
    PlayToTheOffer(2);
    RevivePanel& panel = Panel();
    engine::ui::Image* ring = RingImage();
    ASSERT_NE(ring, nullptr);
    ClickWhenOffered(AdRevive);
    ASSERT_NE(sdk::AdMediationStandIn::Showing(), nullptr);
    // Read after the click, when the ad is already showing, so it is the value at which the ring
    // must stand still.
    const float atRequest = ring->FillAmount();
    Wait(1.0f);
    EXPECT_FLOAT_EQ(ring->FillAmount(), atRequest);
    ASSERT_TRUE(RunUntil([&] { return ads->Count() > 0; }, 8.0f));
    EXPECT_EQ(ads->Last().AdResult, AdResult::Skipped);
    // The ring may have moved on by one frame since the ad closed. For an offer of 6 s that is 1 /
    // (6 * 60), about 0.0028 of the ring.
    EXPECT_NEAR(ring->FillAmount(), atRequest, 1.0f / (panel.offerDuration * 60.0f) + 1e-4f);
    Wait(1.0f);
    // One second after the ad the ring has lost one second's share, 1/6 for an offer of 6 s. Had
    // the ad's time been counted as well, the drop would be far larger.
    EXPECT_NEAR(ring->FillAmount(), atRequest - 1.0f / panel.offerDuration,
                2.0f / (panel.offerDuration * 60.0f));
    EXPECT_EQ(revives->Count(), 0u);
    EXPECT_EQ(declines->Count(), 0u);
}

TEST_F(FeelRoadTest, TheSizeFailAndReviveSoundsStartAtTheirMoments) {
    // As a local it is destroyed before TearDown, so the listener is gone when the audio system
    // closes.
    SoundLog sounds;
    SetCurrency(1000);
    LoadLevel(nullptr);
    PlaceGatesAndAFailZone(2);
    Play();
    ASSERT_TRUE(RunUntil([&] { return BannerUp(); }, 30.0f));
    // RunUntil stops right after the frame that made the condition true, so the frame count is
    // still that of the failure.
    const int64_t failedFrame = engine::Time::FrameCount();
    ASSERT_TRUE(RunUntil([&] { return PanelShown(Revive); }, 5.0f));

    // Each size change starts its own sound together with the feedback of the change.
    const auto grows = sounds.Starts("grow");
    const auto shrinks = sounds.Starts("shrink");
    const auto swipes = sounds.Starts("swipe");
    ASSERT_EQ(grows.size(), 1u) << "the big gate";
    ASSERT_EQ(shrinks.size(), 1u) << "the small gate";
    ASSERT_EQ(swipes.size(), 2u);
    // Entries keep the order of play, so the first swipe belongs to the big gate at z 20 and the
    // second to the small one at z 45.
    EXPECT_EQ(grows[0].frame, swipes[0].frame);
    EXPECT_EQ(shrinks[0].frame, swipes[1].frame);
    EXPECT_EQ(grows[0].source, "Audio/Grow Sound");
    const auto fails = sounds.Starts("level_fail");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0].frame, failedFrame) << "with the reason on screen";
    EXPECT_TRUE(sounds.Starts("revive").empty());

    ClickWhenOffered(CurrencyRevive);
    ASSERT_EQ(revives->Count(), 1u);
    const auto reviveSounds = sounds.Starts("revive");
    ASSERT_EQ(reviveSounds.size(), 1u);
    EXPECT_EQ(reviveSounds[0].source, "Audio/Revive Sound");
    // ClickWhenOffered returns after the frame of the release without running another, so the
    // current frame is the one that handled the tap.
    EXPECT_EQ(reviveSounds[0].frame, engine::Time::FrameCount()) << "in the frame of the revive";
}

// Back to the average size is a shrink from big and a growth from small; a big giant at the average
// frame is told it is too big.
TEST_F(FeelRoadTest, TheWayBackToAverageSoundsAsTheChangeItIsAndTheAverageFrameSaysTooBig) {
    SoundLog sounds;
    LoadLevel(nullptr);
    // The giant starts at average size, grows at z 20, shrinks back at 45 and grows again at 70,
    // so it reaches the frame at 95 big. That makes two grows, one shrink and three swipes.
    Place("templates/gates/GateBig.template.json", 0.0f, 20.0f);
    Place("templates/gates/GateAverage.template.json", 0.0f, 45.0f);
    Place("templates/gates/GateBig.template.json", 0.0f, 70.0f);
    Place("templates/obstacles/AverageFrame.template.json", 0.0f, 95.0f);
    Play();
    ASSERT_TRUE(RunUntil([&] { return BannerUp(); }, 40.0f)) << "the big giant passed the average frame";
    EXPECT_EQ(TextAt(BannerText), "Too big!");
    EXPECT_EQ(sounds.Starts("grow").size(), 2u) << "the two big gates";
    EXPECT_EQ(sounds.Starts("shrink").size(), 1u) << "big to average at the average gate";
    EXPECT_EQ(sounds.Starts("swipe").size(), 3u) << "one feedback per change";
}

TEST_F(FeelRoadTest, AFanLoopsWhileItBlowsAndEachFireworkOfTheFinishBangs) {
    SoundLog sounds;
    LoadLevel(nullptr);
    Place("templates/obstacles/SideFan.template.json", 0.0f, 20.0f);
    Place("templates/obstacles/Finish.template.json", 0.0f, 60.0f);
    Play();
    ASSERT_TRUE(RunUntil([&] { return !sounds.Starts("fan").empty(); }, 20.0f)) << "the fan was silent";
    // Copied by value, because Starts returns a temporary list and a reference into it would
    // dangle after this line.
    const auto fan = sounds.Starts("fan").front();
    EXPECT_TRUE(fan.looped);
    EXPECT_EQ(fan.source, "Audio/Fan Sound");
    ASSERT_TRUE(RunUntil([&] { return !sounds.Stops("fan").empty(); }, 3.0f)) << "the fan never fell silent";
    // Start and stop are compared by frame number: 114 frames apart are 114 / 60 = 1.9 s, and the
    // tolerance of 0.1 s allows six frames either way.
    const float blown = static_cast<float>(sounds.Stops("fan").front().frame - fan.frame) * Frame;
    EXPECT_NEAR(blown, 1.6f + 0.3f, 0.1f);

    ASSERT_TRUE(RunUntil([&] { return finished->Count() > 0; }, 30.0f)) << "the finish was never reached";
    EXPECT_EQ(finished->Last().LevelResult, LevelResult::Completed);
    // Two more seconds hold four gaps of 0.5 s, the longest between bursts, which fits the lower
    // bound of five bangs.
    Wait(2.0f);
    const auto bangs = sounds.Starts("firework");
    const auto clouds = sounds.Starts("transform_cloud");
    ASSERT_GE(bangs.size(), 5u) << "the fireworks run 3 s with a burst every 0.2 to 0.5 s";
    // Checked in one direction only: each bang needs a cloud in its own frame, while a cloud
    // without a bang is allowed.
    for (const auto& bang : bangs) {
        EXPECT_TRUE(
            std::any_of(clouds.begin(), clouds.end(), [&](const auto& c) { return c.frame == bang.frame; }))
            << "a bang without its burst at frame " << bang.frame;
    }
}

}  // namespace
