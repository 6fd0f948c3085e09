/*
 * Tests the camera that circles the giant after the finish. The driver changes the rig camera's
 * follow offset: it holds the start offset until the hub's CameraWin, then turns and raises it,
 * and a spawn puts it back.
 */
#include "game/camera/finish_camera_orbit.h"

#include <cmath>

#include "tests/game/camera/camera_fixture.h"

namespace {

class FinishCameraOrbitTest : public CameraScene {
protected:
    void SetUp() override {
        CameraScene::SetUp();
        orbit = &MakeRigDriver<FinishCameraOrbit>(camera);
    }

    // The offset's angle about the vertical, from straight behind toward the right, in degrees.
    [[nodiscard]] float Angle() const {
        const engine::Vector3 offset = camera->FollowOffset();
        // Straight behind is 0 degrees. At radius 12 the start offset has x = 6 and z = 10.39,
        // which gives 150.
        return glm::degrees(std::atan2(offset.x, -offset.z));
    }

    engine::VirtualCamera* camera = nullptr;
    FinishCameraOrbit* orbit = nullptr;
};

TEST_F(FinishCameraOrbitTest, HoldsItsStartOffsetUntilTheFinishThenSwingsAroundTheGiantAndRises) {
    Seconds(1.0f);
    EXPECT_NEAR(Angle(), 150.0f, 1e-3f);
    EXPECT_NEAR(camera->FollowOffset().y, 5.5f, 1e-4f);

    hub->CameraWin();
    Seconds(1.0f);
    // The swing is 28 degrees per second. Atan2 wraps at 180, so two seconds would read as -154
    // and not 206.
    EXPECT_NEAR(Angle(), 178.0f, 0.1f);
    EXPECT_NEAR(camera->FollowOffset().y, 6.3f, 0.01f);
    const engine::Vector3 offset = camera->FollowOffset();
    EXPECT_NEAR(std::hypot(offset.x, offset.z), 12.0f, 1e-3f) << "the orbit keeps its radius";

    // At 0.8 per second the climb from 5.5 to 9.5 takes five seconds, well within this wait.
    Seconds(10.0f);
    EXPECT_NEAR(camera->FollowOffset().y, 9.5f, 1e-4f) << "the rise stops at the top";
}

TEST_F(FinishCameraOrbitTest, ASpawnPutsTheOffsetBackAndTakesTheNewGiant) {
    hub->CameraWin();
    Seconds(2.0f);
    hub->LevelSpawned(nullptr);
    EXPECT_NEAR(Angle(), 150.0f, 1e-3f);
    engine::Transform& giant = SpawnGiant({0.0f, 0.0f, 0.0f});
    Seconds(0.15f);
    EXPECT_EQ(camera->Follow(), &giant);
    EXPECT_EQ(camera->LookAt(), &giant);
    EXPECT_NEAR(Angle(), 150.0f, 1e-3f) << "no orbit before the next finish";
}

}  // namespace
