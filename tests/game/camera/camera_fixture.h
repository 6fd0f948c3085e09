#pragma once
// The flow scene (hub first, then Game) with a stand-in giant whose transform the cameras read
// through the movement components' class-wide fields.

#include "engine/camera_rig/virtual_camera.h"
#include "engine/scene/transform.h"
#include "game/camera/camera_module.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_moving.h"
#include "tests/game/flow/flow_fixture.h"

class CameraScene : public FlowScene {
protected:
    void SetUp() override {
        FlowScene::SetUp();
        RegisterCameraTypes();
    }
    void TearDown() override {
        PlayerController::playerTransform = nullptr;
        PlayerMoving::movingTransform = nullptr;
        FlowScene::TearDown();
    }

    // A giant at the given position, known to both class-wide fields.
    engine::Transform& SpawnGiant(const engine::Vector3& position) {
        engine::Transform& giant = Create("Giant").GetTransform();
        giant.SetPosition(position);
        PlayerController::playerTransform = &giant;
        PlayerMoving::movingTransform = &giant;
        return giant;
    }

    // A camera object with a rig camera, then the driver under test.
    template <class Driver>
    Driver& MakeRigDriver(engine::VirtualCamera*& camera) {
        engine::GameObject& object = Create("Follow Camera");
        camera = object.AddComponent<engine::VirtualCamera>();
        return *object.AddComponent<Driver>();
    }
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
