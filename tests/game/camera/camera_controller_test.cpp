/*
 * Tests the camera that follows the giant along z through a level's life. A level start fixes the
 * offset between camera and giant, a win makes the camera sink and fall back, a finish freezes it,
 * and a spawn returns it to its starting position. The order of these events matters, because the
 * offset is taken from wherever both stand when the level starts.
 */
#include "game/camera/camera_controller.h"

#include "game/core/events/level_events.h"
#include "tests/game/camera/camera_fixture.h"

namespace {

class CameraControllerTest : public CameraScene {
protected:
    CameraController& MakeCamera(const engine::Vector3& position) {
        engine::GameObject& object = Create("Plain Camera");
        object.GetTransform().SetPosition(position);
        return *object.AddComponent<CameraController>();
    }
};

TEST_F(CameraControllerTest, FollowsTheGiantAlongZOnlyOnceTheLevelStarts) {
    engine::Transform& giant = SpawnGiant({0.0f, 0.0f, 2.0f});
    CameraController& camera = MakeCamera({1.0f, 12.0f, -11.0f});

    // Moving the giant before the start must leave the camera alone.
    giant.SetPosition({3.0f, 0.0f, 20.0f});
    Frames(2);
    ExpectNear(camera.GetTransform().Position(), {1.0f, 12.0f, -11.0f});

    giant.SetPosition({0.0f, 0.0f, 2.0f});
    LevelStarted::Raise(0, 0, 1.0f);
    // Offset is camera minus giant: z is -11 - 2 = -13.
    ExpectNear(camera.offset, {1.0f, 12.0f, -13.0f});

    // The giant also moves in x and y to show that both are ignored. Along z the camera lands at
    // 47 - 13 = 34.
    giant.SetPosition({-3.5f, 4.0f, 47.0f});
    Frames(1);
    ExpectNear(camera.GetTransform().Position(), {1.0f, 12.0f, 34.0f});
}

TEST_F(CameraControllerTest, AfterAWinSinksAndFallsBackEachFrameUntilHeightTenThenFollowsPlainly) {
    engine::Transform& giant = SpawnGiant({0.0f, 0.0f, 100.0f});
    CameraController& camera = MakeCamera({0.0f, 11.0f, 87.0f});
    LevelStarted::Raise(0, 0, 1.0f);
    hub->LevelWin();

    // Each frame lowers the camera by 0.09 and adds 0.03 to decrease. The z position uses the
    // value from before that frame's addition, so the first frame still shows 87 and the second
    // 86.97.
    Frames(1);
    ExpectNear(camera.GetTransform().Position(), {0.0f, 10.91f, 87.0f});
    Frames(1);
    ExpectNear(camera.GetTransform().Position(), {0.0f, 10.82f, 86.97f});
    // The giant keeps moving: the sink is relative to where it is now.
    giant.SetPosition({0.0f, 0.0f, 110.0f});
    // Twelve frames have now run. After eleven the height was 10.01, still above ten, so one more
    // step took it to 9.92. Decrease is 12 x 0.03 = 0.36, while z lags by 0.33.
    Frames(10);
    ExpectNear(camera.GetTransform().Position(), {0.0f, 9.92f, 110.0f - 13.0f - 0.33f}, 1e-3f);
    EXPECT_NEAR(camera.decrease, 0.36f, 1e-4f);

    // Below height ten the fall-back no longer counts, so z jumps to 110 - 13 = 97 and the height
    // stays.
    Frames(1);
    ExpectNear(camera.GetTransform().Position(), {0.0f, 9.92f, 97.0f}, 1e-3f);
    Frames(5);
    ExpectNear(camera.GetTransform().Position(), {0.0f, 9.92f, 97.0f}, 1e-3f);
}

TEST_F(CameraControllerTest, AFinishedLevelFreezesItAndTheNextSpawnPutsItBackAtItsStart) {
    engine::Transform& giant = SpawnGiant({0.0f, 0.0f, 0.0f});
    CameraController& camera = MakeCamera({0.0f, 14.0f, -13.0f});
    LevelStarted::Raise(0, 0, 1.0f);
    hub->LevelWin();
    // Three frames of sinking leave height and decrease changed, so the spawn has something to
    // undo.
    Frames(3);
    LevelFinished::Raise(0, LevelResult::Failed, 0);
    const engine::Vector3 frozen = camera.GetTransform().Position();

    giant.SetPosition({0.0f, 0.0f, 60.0f});
    Frames(4);
    ExpectNear(camera.GetTransform().Position(), frozen);

    hub->LevelSpawned(nullptr);
    ExpectNear(camera.GetTransform().Position(), {0.0f, 14.0f, -13.0f});
    EXPECT_FALSE(camera.isWin);
    EXPECT_EQ(camera.decrease, 0.0f);

    // The next level follows plainly again, with an offset taken at its own start.
    giant.SetPosition({0.0f, 0.0f, 0.0f});
    LevelStarted::Raise(1, 0, 1.0f);
    giant.SetPosition({0.0f, 0.0f, 10.0f});
    Frames(1);
    ExpectNear(camera.GetTransform().Position(), {0.0f, 14.0f, -3.0f});
}

TEST_F(CameraControllerTest, WithoutAGiantItStaysPut) {
    CameraController& camera = MakeCamera({0.0f, 14.0f, -13.0f});
    LevelStarted::Raise(0, 0, 1.0f);
    Frames(3);
    ExpectNear(camera.GetTransform().Position(), {0.0f, 14.0f, -13.0f});
}

}  // namespace
