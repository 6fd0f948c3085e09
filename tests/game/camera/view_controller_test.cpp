/*
 * Checks two drivers of a rig camera, ViewController and ViewController1. Calls on the hub and
 * events on the bus go in; the camera's priority, targets and noise gain are read back.
 * MakeRigDriver adds the camera before the driver, since a ViewController without one logs an
 * error and does nothing. After a spawn both drivers wait for the giant, but only ViewController
 * takes it as target and changes the priority; ViewController1 merely logs it.
 */
#include "game/camera/view_controller.h"

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/core/events/camera_events.h"
#include "game/camera/view_controller1.h"
#include "game/core/events/level_events.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

using ViewControllerTest = CameraScene;

TEST_F(ViewControllerTest, PriorityStepsDownAtTheFinishAndBackUpAtTheNextTransition) {
    engine::VirtualCamera* camera = nullptr;
    MakeRigDriver<ViewController>(camera);
    EXPECT_EQ(camera->Priority(), 5);

    hub->CameraWin();
    EXPECT_EQ(camera->Priority(), 0);
    // The finish itself changes nothing more: the priority stays at 0 until the next transition
    // starts.
    LevelFinished::Raise(0, LevelResult::Completed, 0);
    EXPECT_EQ(camera->Priority(), 0);

    LevelTransitionStarted::Raise();
    EXPECT_EQ(camera->Priority(), 5);
}

TEST_F(ViewControllerTest, AfterASpawnPollsEveryTenthOfASecondUntilTheGiantExistsThenFollowsIt) {
    engine::VirtualCamera* camera = nullptr;
    MakeRigDriver<ViewController>(camera);
    hub->LevelSpawned(nullptr);

    // Ends between the polls at 0.3 s and 0.4 s. The giant spawned now is still unseen at 0.37 s
    // and has been found by 0.47 s.
    Seconds(0.35f);
    EXPECT_EQ(camera->Follow(), nullptr);

    engine::Transform& giant = SpawnGiant({0.0f, 0.0f, 5.0f});
    Seconds(0.02f);
    EXPECT_EQ(camera->Follow(), nullptr) << "the giant is only looked for at the next poll";
    Seconds(0.1f);
    EXPECT_EQ(camera->Follow(), &giant);
    EXPECT_EQ(camera->LookAt(), &giant);
}

TEST_F(ViewControllerTest, CameraStopDropsBothTargets) {
    engine::Transform& giant = SpawnGiant({0.0f, 0.0f, 0.0f});
    engine::VirtualCamera* camera = nullptr;
    MakeRigDriver<ViewController>(camera);
    // Targets are set by hand, so the test needs no spawn and no poll.
    camera->SetFollow(&giant);
    camera->SetLookAt(&giant);

    hub->CameraStop();
    EXPECT_EQ(camera->Follow(), nullptr);
    EXPECT_EQ(camera->LookAt(), nullptr);
}

// The gain is five times the intensity, so 0.4 gives 2.0; logged is text that the log must contain
// once the request is handled.
struct ShakeCase {
    float intensity;
    float gain;
    float timeScale;
    const char* logged;
};

class ViewControllerShakeTest : public CameraScene, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ViewControllerShakeTest, ARequestSetsTheNoiseGainToFiveTimesItsIntensityForOneSecondOfGameTime) {
    const ShakeCase& c = GetParam();
    engine::VirtualCamera* camera = nullptr;
    MakeRigDriver<ViewController>(camera);
    // Starts without noise, so that the gain read after the request can only come from it.
    camera->SetAmplitudeGain(0.0f);
    engine::Time::SetTimeScale(c.timeScale);
    engine::LogCapture log;

    CameraShakeRequested::Raise(c.intensity);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FLOAT_EQ(camera->AmplitudeGain(), c.gain);

    // 0.95 s lies just before the end of the shake, and the 0.1 s below leads just past it.
    Seconds(0.95f);
    EXPECT_FLOAT_EQ(camera->AmplitudeGain(), c.gain);
    Seconds(0.1f);
    EXPECT_EQ(camera->AmplitudeGain(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Intensities, ViewControllerShakeTest,
                         ::testing::Values(ShakeCase{0.4f, 2.0f, 1.0f, "0.4"},
                                           ShakeCase{1.0f, 5.0f, 1.0f, "1"},
                                           ShakeCase{1.0f, 5.0f, 0.5f, "1"}));

TEST_F(ViewControllerTest, ANewShakeDuringOneRestartsTheSecond) {
    engine::VirtualCamera* camera = nullptr;
    ViewController& driver = MakeRigDriver<ViewController>(camera);
    // ShakeCamera takes the gain as it is, without the factor of five that a request gets.
    driver.ShakeCamera(3.0f, 1.0f);
    Seconds(0.8f);
    driver.ShakeCamera(1.5f, 1.0f);
    Seconds(0.8f);
    // 1.6 s in: the first shake would have ended at 1.0 s, and its end must not cut off the
    // second, which lasts until 1.8 s.
    EXPECT_FLOAT_EQ(camera->AmplitudeGain(), 1.5f);
    Seconds(0.25f);
    EXPECT_EQ(camera->AmplitudeGain(), 0.0f);
}

TEST_F(ViewControllerTest, WithoutARigCameraItSaysSoAndIgnoresEverything) {
    engine::LogCapture log;
    Create("Lonely").AddComponent<ViewController>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "needs a VirtualCamera"));
    CameraShakeRequested::Raise(1.0f);
    hub->CameraWin();
    hub->CameraStop();
    hub->LevelSpawned(nullptr);
    SpawnGiant({0.0f, 0.0f, 0.0f});
    // Long enough for several polls and a whole shake; none of them may touch the camera that
    // isn't there.
    Seconds(1.5f);
}

using ViewController1Test = CameraScene;

TEST_F(ViewController1Test, AfterASpawnWaitsForTheGiantAndLogsItWithoutTakingItAsTarget) {
    engine::VirtualCamera* camera = nullptr;
    MakeRigDriver<ViewController1>(camera);
    engine::LogCapture log;
    hub->LevelSpawned(nullptr);
    Seconds(0.3f);
    EXPECT_EQ(log.Count("Giant"), 0);

    SpawnGiant({0.0f, 0.0f, 0.0f});
    Seconds(0.3f);
    // The wait ends with the find: further polls in these 0.3 s would have logged the giant again.
    EXPECT_EQ(log.Count("Giant"), 1);
    EXPECT_EQ(camera->Follow(), nullptr);
    EXPECT_EQ(camera->LookAt(), nullptr);
}

TEST_F(ViewController1Test, CameraStopDropsBothTargetsAndPriorityIsLeftAlone) {
    engine::Transform& giant = SpawnGiant({0.0f, 0.0f, 0.0f});
    engine::VirtualCamera* camera = nullptr;
    MakeRigDriver<ViewController1>(camera);
    // Neither 5 nor 0, the two values that ViewController sets, so that either of them would show
    // up as a change.
    camera->SetPriority(3);
    camera->SetFollow(&giant);
    camera->SetLookAt(&giant);

    hub->CameraWin();
    hub->CameraStop();
    EXPECT_EQ(camera->Follow(), nullptr);
    EXPECT_EQ(camera->LookAt(), nullptr);
    EXPECT_EQ(camera->Priority(), 3);
}

}  // namespace
