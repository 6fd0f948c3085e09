// A pit in the road is a gap in the ground colliders that men drop through. The giant runs on: the
// floor under the gap holds its capsule, and men and loose pieces still fall out of sight.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/gameplay/gameplay_module.h"
#include "game/gameplay/crowd/giant_floor.h"
#include "tests/support/headless_scene.h"

namespace {

using engine::Vector3;

struct PitCase {
    const char* name;
    bool floor;
    int floorLayer;
    bool giantStays;
    bool menFall;
    bool complains;
};

void PrintTo(const PitCase& pit, std::ostream* out) {
    *out << pit.name;
}

// Road ground 12 wide with a 2.4 x 2.4 gap around the origin, as the levels lay it under a pit.
class GiantFloorTest : public testing_support::HeadlessScene, public testing::WithParamInterface<PitCase> {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterPhysicsTypes();
        RegisterGameplayTypes();
        Ground("Before", {0, -0.2f, -6.2f}, {12, 0.4f, 10});
        Ground("After", {0, -0.2f, 6.2f}, {12, 0.4f, 10});
        Ground("Left", {-3.6f, -0.2f, 0}, {4.8f, 0.4f, 2.4f});
        Ground("Right", {3.6f, -0.2f, 0}, {4.8f, 0.4f, 2.4f});
    }

    engine::GameObject& Ground(const char* name, Vector3 position, Vector3 size, int layer = 0) {
        engine::GameObject& ground = Create(name);
        ground.SetLayer(layer);
        ground.GetTransform().SetPosition(position);
        ground.AddComponent<engine::BoxCollider>()->SetSize(size);
        return ground;
    }

    // The giant's root as the template builds it: a capsule 0.5 in radius on the legs' layer.
    engine::CharacterController& Giant(Vector3 position) {
        engine::GameObject& giant = Create("Giant");
        giant.SetLayer(GiantFloor::GiantLayer);
        giant.GetTransform().SetPosition(position);
        auto* controller = giant.AddComponent<engine::CharacterController>();
        controller->SetRadius(0.5f);
        controller->SetHeight(3.2f);
        controller->SetCenter({0, 1.6f, 0});
        return *controller;
    }

    // A man who stepped into the pit: off navigation, a solid capsule on a falling body.
    engine::Transform& FallingMan(Vector3 position) {
        engine::GameObject& man = Create("Man");
        man.SetTag("Player");
        man.SetLayer(2);
        man.GetTransform().SetPosition(position);
        auto* capsule = man.AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(0.9f);
        capsule->SetCenter({0, 0.45f, 0});
        man.AddComponent<engine::Rigidbody>();
        return man.GetTransform();
    }

    // A broken plank on the debris layer, dropped over the pit.
    engine::Transform& Plank(Vector3 position) {
        engine::GameObject& plank = Create("Plank");
        plank.SetLayer(5);
        plank.GetTransform().SetPosition(position);
        plank.AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.2f, 0.3f});
        plank.AddComponent<engine::Rigidbody>();
        return plank.GetTransform();
    }
};

TEST_P(GiantFloorTest, HoldsTheGiantOverThePitAndLetsMenThrough) {
    const PitCase& pit = GetParam();
    engine::LogCapture log;
    if (pit.floor) {
        Ground("Giant Floor", {0, -0.2f, 0}, {2.4f, 0.4f, 2.4f}, pit.floorLayer).AddComponent<GiantFloor>();
    }
    engine::CharacterController& giant = Giant({0, 0, 0});
    engine::Transform& man = FallingMan({0.85f, 0.3f, 0.85f});
    engine::Transform& plank = Plank({-0.8f, 0.5f, -0.8f});

    for (int step = 0; step < 75; ++step) {
        giant.Move(Vector3(0.0f, -10.0f, 0.0f) * engine::Time::FixedStep);
        FixedSteps(1);
    }

    const float giantY = giant.GetTransform().Position().y;
    if (pit.giantStays) {
        EXPECT_NEAR(giantY, 0.0f, 0.05f) << "the giant stands on the road's level";
        EXPECT_TRUE(giant.IsGrounded());
    } else {
        EXPECT_LT(giantY, -0.5f) << "the giant drops into the gap";
    }
    if (pit.menFall) {
        EXPECT_LT(man.Position().y, -2.0f) << "the man falls out of sight";
        EXPECT_LT(plank.Position().y, -2.0f) << "loose pieces fall too";
    } else {
        EXPECT_GT(man.Position().y, -0.5f) << "the man lands on the floor";
    }
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "put it on layer 6"), pit.complains);
}

INSTANTIATE_TEST_SUITE_P(
    Pits, GiantFloorTest,
    testing::Values(PitCase{"OpenGap", false, 0, false, true, false},
                    PitCase{"GiantFloorOnItsLayer", true, GiantFloor::FloorLayer, true, true, false},
                    PitCase{"GiantFloorOnTheDefaultLayer", true, 0, true, false, true}),
    [](const testing::TestParamInfo<PitCase>& param) { return std::string(param.param.name); });

}  // namespace
