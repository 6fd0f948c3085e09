// The first-time lessons and the beat of the size buttons, played through the real main scene and
// the shipped levels with pointer presses on the screen: the hand of the first level goes at the
// first drag, the second level slows before its tunnel and asks for Small until Small is pressed,
// the first crowd level asks for a swipe up, each only once per install (also after a restart),
// and the size buttons beat while a test is near and the size is wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/scene/frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/prefs.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_moving.h"
#include "game/screens/onboarding.h"
#include "game/screens/size_button_pulse.h"
#include "tests/scenario/levels_session.h"

namespace {

const std::string Hand = "Canvas/LevelPanel/Content/Onboarding/Hand";
const std::string PromptSmall = "Canvas/LevelPanel/Content/Onboarding/PromptSmall";
const std::string PromptBig = "Canvas/LevelPanel/Content/Onboarding/PromptBig";
const std::string PromptSwipe = "Canvas/LevelPanel/Content/Onboarding/PromptSwipe";
const std::string SmallButton = "Canvas/LevelPanel/Content/SizeButtons/SmallButton";
const std::string BigButton = "Canvas/LevelPanel/Content/SizeButtons/BigButton";
const std::string SmallRing = "Canvas/LevelPanel/Content/SizeButtons/SmallRing";
// The tunnel of the second level, the first test there that needs a button.
constexpr float TunnelZ = 92.0f;
constexpr float FrameDelta = 1.0f / 60.0f;

class FirstTime : public ::testing::Test {
protected:
    void SetUp() override { dataDir = scenario::FreshDataDir("onboarding"); }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dataDir);
    }

    // A launch from the install in dataDir: the policy accepted (on the first launch) and Play
    // pressed, by the player's pointer; or the bot does all of it.
    void Launch(int level, std::optional<autoplay::Settings> bot = std::nullopt) {
        session.emplace(dataDir);
        std::string error;
        ASSERT_TRUE(session->Start({level, bot}, &error)) << error;
        if (bot) {
            ASSERT_TRUE(
                session->RunUntil([this] { return !session->Delivered("LevelStarted").empty(); }, 20.0));
            return;
        }
        session->Frames(3);
        if (Shown("Canvas/PolicyPanel/Content/Card/AcceptButton")) {
            session->Frames(40);
            Click("Canvas/PolicyPanel/Content/Card/AcceptButton");
        }
        ASSERT_TRUE(session->RunUntil([this] { return Shown("Canvas/HomePanel/Content/PlayButton"); }, 5.0));
        session->Frames(40);
        Click("Canvas/HomePanel/Content/PlayButton");
        ASSERT_TRUE(session->RunUntil([this] { return !session->Delivered("LevelStarted").empty(); }, 5.0));
        session->Frames(2);
    }

    static engine::GameObject* Find(const std::string& path) {
        return engine::SceneManager::Active().Find(path);
    }
    static bool Shown(const std::string& path) {
        const engine::GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    static engine::Vector2 CentreOf(const std::string& path) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&Find(path)->GetTransform());
        return engine::ui::ScreenCenter(*rect);
    }
    void Click(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path;
        const engine::Vector2 at = CentreOf(path);
        engine::Input::BeginFrame();
        engine::Input::FeedPointerPosition(at);
        engine::Input::FeedPointerButton(0, true);
        engine::Frame::Run(FrameDelta);
        engine::Input::BeginFrame();
        engine::Input::FeedPointerButton(0, false);
        engine::Frame::Run(FrameDelta);
    }
    // A finger drag across the track, a few pixels a frame.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
        for (int i = 0; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            engine::Input::BeginFrame();
            engine::Input::FeedPointerPosition(from + (to - from) * t);
            engine::Input::FeedPointerButton(0, true);
            engine::Frame::Run(FrameDelta);
        }
        engine::Input::BeginFrame();
        engine::Input::FeedPointerButton(0, false);
        engine::Frame::Run(FrameDelta);
    }

    static Onboarding& Lessons() {
        Onboarding* found = engine::SceneManager::Active().FindObjectOfType<Onboarding>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static SizeButtonPulse& Beat() {
        SizeButtonPulse* found = engine::SceneManager::Active().FindObjectOfType<SizeButtonPulse>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static float GiantZ() {
        const engine::Transform* giant = PlayerMoving::movingTransform.Get();
        return giant != nullptr ? giant->Position().z : -1e9f;
    }
    std::string TextOf(const std::string& path) {
        const engine::ui::Text* text = Find(path)->GetComponent<engine::ui::Text>();
        return text != nullptr ? text->GetText() : "";
    }
    // Game seconds are slowed too: at most this many frames.
    bool FramesUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            session->Frames(1);
        }
        return done();
    }

    std::filesystem::path dataDir;
    std::optional<scenario::Session> session;
};

TEST_F(FirstTime, TheFirstLevelShowsADraggingHandUntilThePlayerDragsAndNeverAgain) {
    Launch(0);
    ASSERT_TRUE(Shown(Hand));
    EXPECT_EQ(Lessons().Showing(), Lesson::Drag);
    // The hand moves across the lower screen, and keeps to it.
    const auto* hand = dynamic_cast<engine::ui::RectTransform*>(&Find(Hand)->GetTransform());
    float left = 1e9f;
    float right = -1e9f;
    for (int i = 0; i < 120; ++i) {
        session->Frames(1);
        const engine::Vector2 at = engine::ui::ScreenCenter(*hand);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        EXPECT_LT(at.y, 1920.0f * 0.5f);
    }
    EXPECT_GT(right - left, 400.0f) << "the hand stood still";
    EXPECT_TRUE(Shown(Hand)) << "the hand went before any drag";
    // A tap on a size button is no drag.
    Click(BigButton);
    EXPECT_TRUE(Shown(Hand));
    Drag({540.0f, 800.0f}, {700.0f, 800.0f}, 12);
    EXPECT_FALSE(Shown(Hand));
    EXPECT_EQ(Lessons().Showing(), Lesson::None);
    EXPECT_TRUE(Prefs::GetBool(Onboarding::DragDoneKey));

    // A restart of the same install plays the first level again without the hand.
    session->Stop();
    Launch(0);
    session->Frames(30);
    EXPECT_FALSE(Shown(Hand));
    EXPECT_EQ(Lessons().Showing(), Lesson::None);
}

TEST_F(FirstTime, TheSecondLevelSlowsBeforeTheTunnelAndAsksForSmallUntilItIsPressed) {
    Launch(1);
    EXPECT_FALSE(Shown(Hand)) << "the drag lesson belongs to the first level";
    ASSERT_TRUE(FramesUntil([] { return Lessons().Showing() == Lesson::Size; }, 60 * 20));
    session->Frames(1);
    EXPECT_LT(GiantZ(), TunnelZ - 30.0f) << "the lesson starts early enough to take the small food";
    EXPECT_TRUE(Shown(PromptSmall));
    EXPECT_FALSE(Shown(PromptBig));
    EXPECT_EQ(TextOf(PromptSmall), "Tap SMALL!");
    EXPECT_TRUE(Shown(Hand));
    EXPECT_EQ(Beat().Pulsing(), Scale::Small);
    // The run slows within half a second of real time and stays slow while nothing is pressed.
    session->Frames(30);
    EXPECT_LE(engine::Time::TimeScale(), 0.31f);
    const float before = GiantZ();
    session->Frames(60);
    EXPECT_GT(GiantZ(), before) << "slowed, not stopped";
    EXPECT_LT(GiantZ() - before, 5.0f);
    EXPECT_EQ(Lessons().Showing(), Lesson::Size);

    Click(SmallButton);
    session->Frames(1);
    EXPECT_EQ(Lessons().Showing(), Lesson::None);
    EXPECT_FALSE(Shown(PromptSmall));
    EXPECT_FALSE(Shown(Hand));
    EXPECT_TRUE(Prefs::GetBool(Onboarding::SizeDoneKey));
    EXPECT_EQ(Beat().Pulsing(), std::nullopt);
    ASSERT_TRUE(FramesUntil([] { return engine::Time::TimeScale() == 1.0f; }, 40))
        << "the run never sped up again";
    // Small passes the tunnel.
    ASSERT_TRUE(session->RunUntil([] { return GiantZ() > TunnelZ + 12.0f; }, 20.0));
    EXPECT_TRUE(session->Delivered("LevelFinished").empty());

    // After a restart the second level runs at full speed past the tunnel, without the prompt.
    session->Stop();
    Launch(1);
    bool prompted = false;
    bool slowed = false;
    ASSERT_TRUE(session->RunUntil(
        [&] {
            prompted = prompted || Shown(PromptSmall) || Lessons().Showing() != Lesson::None;
            slowed = slowed || engine::Time::TimeScale() < 1.0f;
            return GiantZ() > TunnelZ - 2.0f || !session->Delivered("LevelFinished").empty();
        },
        30.0));
    EXPECT_FALSE(prompted);
    EXPECT_FALSE(slowed);
}

TEST_F(FirstTime, LeavingTheLevelInTheSlowedLessonGivesBackFullSpeedAndTheLessonComesAgain) {
    Launch(1);
    ASSERT_TRUE(FramesUntil([] { return Lessons().Showing() == Lesson::Size; }, 60 * 20));
    session->Frames(30);
    ASSERT_LT(engine::Time::TimeScale(), 1.0f);
    Click("Canvas/BackButton/Button");
    session->Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Lessons().Showing(), Lesson::None);
    EXPECT_FALSE(Prefs::GetBool(Onboarding::SizeDoneKey));
    // Home again, and Play: the lesson is still to be learnt.
    ASSERT_TRUE(session->RunUntil([this] { return Shown("Canvas/HomePanel/Content/PlayButton"); }, 10.0));
    session->Frames(40);
    Click("Canvas/HomePanel/Content/PlayButton");
    ASSERT_TRUE(FramesUntil([] { return Lessons().Showing() == Lesson::Size; }, 60 * 20));
    EXPECT_TRUE(Shown(PromptSmall));
}

TEST_F(FirstTime, TheFirstCrowdLevelSlowsBeforeItsFirstPitAndAsksForASwipeUpUntilThePlayerSwipes) {
    // The bot plays up to the lesson; from there on the player's finger does.
    autoplay::Settings bot;
    Launch(3, bot);
    ASSERT_TRUE(session->RunUntil([] { return Lessons().Showing() == Lesson::Swipe; }, 40.0));
    autoplay::Stop();
    EXPECT_TRUE(Shown(PromptSwipe));
    EXPECT_EQ(TextOf(PromptSwipe), "Swipe up!");
    EXPECT_TRUE(Shown(Hand));
    session->Frames(30);
    EXPECT_TRUE(Lessons().Slowing());
    EXPECT_LE(engine::Time::TimeScale(), 0.31f);
    EXPECT_EQ(Lessons().Showing(), Lesson::Swipe);
    Drag({540.0f, 500.0f}, {540.0f, 800.0f}, 6);
    EXPECT_EQ(Lessons().Showing(), Lesson::None);
    EXPECT_FALSE(Shown(PromptSwipe));
    EXPECT_TRUE(Prefs::GetBool(Onboarding::SwipeDoneKey));
    ASSERT_TRUE(FramesUntil([] { return engine::Time::TimeScale() == 1.0f; }, 40));

    // The same install again: the bot wins the level and nothing asks for a swipe.
    session->Stop();
    Launch(3, bot);
    bool askedAgain = false;
    ASSERT_TRUE(session->RunUntil(
        [&] {
            askedAgain = askedAgain || Lessons().Showing() != Lesson::None;
            return !session->Delivered("LevelFinished").empty();
        },
        120.0));
    EXPECT_FALSE(askedAgain);
    EXPECT_EQ(session->Delivered("LevelFinished").front()["LevelResult"], "Completed");
}

TEST_F(FirstTime, TheSizeButtonBeatsNearATestWhileTheSizeIsWrong) {
    // With the lesson done, the beat alone telegraphs the tunnel of the second level.
    session.emplace(dataDir);
    ASSERT_TRUE(session->Start({}));
    Prefs::SetBool(Onboarding::SizeDoneKey, true);
    session->Stop();
    Launch(1);
    float beatFrom = 0.0f;
    ASSERT_TRUE(session->RunUntil(
        [&] {
            if (Beat().Pulsing()) {
                beatFrom = GiantZ();
                return true;
            }
            return false;
        },
        20.0));
    EXPECT_EQ(Beat().Pulsing(), Scale::Small);
    EXPECT_NEAR(beatFrom, TunnelZ - 22.0f, 2.0f) << "the beat starts about 2.5 s before the tunnel";
    EXPECT_EQ(PlayerController::scale, Scale::Average);
    EXPECT_TRUE(Shown(SmallRing));
    EXPECT_FALSE(Shown(PromptSmall)) << "the prompt was shown once already";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The wrong button keeps it beating; the right one stops it at once.
    Click(BigButton);
    session->Frames(1);
    EXPECT_EQ(Beat().Pulsing(), Scale::Small);
    Click(SmallButton);
    session->Frames(1);
    EXPECT_EQ(Beat().Pulsing(), std::nullopt);
    EXPECT_FALSE(Shown(SmallRing));
    // Nothing beats between the tunnel and the big gate that follows it.
    ASSERT_TRUE(session->RunUntil([] { return GiantZ() > TunnelZ + 8.0f; }, 10.0));
    EXPECT_EQ(Beat().Pulsing(), std::nullopt);
}

TEST_F(FirstTime, TheBigButtonBeatsBeforeTheWallOfTheFirstLevelUntilTheWallIsReached) {
    // No steering, so the narrow big gate is missed and the wall wants Big.
    Launch(0);
    std::optional<float> beatFrom;
    ASSERT_TRUE(session->RunUntil(
        [&] {
            if (!beatFrom && Beat().Pulsing() == Scale::Big) {
                beatFrom = GiantZ();
            }
            return !session->Delivered("LevelFinished").empty();
        },
        40.0));
    ASSERT_TRUE(beatFrom.has_value());
    EXPECT_NEAR(*beatFrom, 95.0f - 22.0f, 2.0f);
    EXPECT_EQ(session->Delivered("LevelFinished").front()["LevelResult"], "Failed");
    EXPECT_EQ(Beat().Pulsing(), std::nullopt) << "the beat outlived the run";
}

}  // namespace
