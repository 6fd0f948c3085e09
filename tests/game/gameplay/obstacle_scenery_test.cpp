// Scenery behind the giant: transparent 3 units behind it while the run goes on, gone 18 units
// behind it; the fan rotor's turn per frame; UI elements hidden for good.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/material.h"
#include "game/gameplay/gameplay_module.h"
#include "game/gameplay/obstacles/air_fans.h"
#include "game/gameplay/obstacles/giant_material_replacement.h"
#include "game/gameplay/obstacles/scenery.h"
#include "tests/game/gameplay/obstacle_fixture.h"

namespace {

// The tree stands still at z 50 and the tests move only the giant, so the distance behind it is
// the giant's z minus 50: 52.9 is just short of the 3 unit limit, and 68.1 just past the 18 unit
// one.
class SceneryFadeTest : public ObstacleScene {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        engine::RegisterRenderTypes();
        RegisterGameplayTypes();
        giant = &Create("Giant").GetTransform();
        // No test assigns the fade's player. The component has to find the giant by itself, and
        // this controller is what makes the object a giant.
        giant->GetGameObject().AddComponent<PlayerController>();
        tree = &Create("Tree");
        // At 8 units to the side the tree is never within 3 units in a straight line, so the fade
        // can pass these tests only if it measures along z.
        tree->GetTransform().SetPosition(engine::Vector3(8.0f, 0.0f, 50.0f));
        renderer = tree->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(&solid);
        fade = tree->AddComponent<GiantMaterialReplacement>();
        fade->mesh = renderer;
        fade->transparentMaterial = &glass;
        glass.SetRenderQueue(engine::RenderQueue::Transparent);
    }

    // Moves the giant and runs one fixed step, in which the scenery can react to the new position.
    void GiantAt(float z) {
        giant->SetPosition(engine::Vector3(0.0f, 0.0f, z));
        FixedSteps(1);
    }

    // The renderer and the fade are given the addresses of these two materials. As members of the
    // fixture they outlive TearDown, and so the scene that uses them.
    engine::Material solid;
    engine::Material glass;
    engine::Transform* giant = nullptr;
    engine::GameObject* tree = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    GiantMaterialReplacement* fade = nullptr;
};

TEST_F(SceneryFadeTest, TurnsTransparentThreeUnitsBehindTheRunningGiant) {
    GiantAt(52.9f);
    EXPECT_EQ(fade->player.Get(), giant);
    EXPECT_FALSE(fade->isTransparent);
    EXPECT_EQ(renderer->SharedMaterial(), &solid);

    // The giant goes to 53.2 twice and only the state differs, which shows that the running game,
    // and not the distance alone, allows the fade.
    game->state = State::InMenu;
    GiantAt(53.2f);
    EXPECT_FALSE(fade->isTransparent) << "no fade outside the run";

    game->state = State::GameIsRunning;
    GiantAt(53.2f);
    EXPECT_TRUE(fade->isTransparent);
    EXPECT_EQ(renderer->SharedMaterial(), &glass);
}

TEST_F(SceneryFadeTest, DisappearsEighteenUnitsBehindTheGiant) {
    // The reference turns false once the tree is destroyed, whereas the raw pointers in the
    // fixture would dangle. That is why it is asserted before the fade, a component of the tree,
    // is read.
    engine::Ref<engine::GameObject> watched(tree);
    GiantAt(67.9f);
    Seconds(1.0f, engine::Time::FixedStep);
    ASSERT_TRUE(watched);
    EXPECT_TRUE(fade->isTransparent);

    GiantAt(68.1f);
    Seconds(0.5f, engine::Time::FixedStep);
    EXPECT_FALSE(watched);
}

// Unlike the fade, the removal does not depend on the state: 30 units behind, the tree goes even
// in the menu.
TEST_F(SceneryFadeTest, CleanUpGoesOnWhileTheRunIsStopped) {
    game->state = State::InMenu;
    engine::Ref<engine::GameObject> watched(tree);
    GiantAt(80.0f);
    Seconds(0.6f, engine::Time::FixedStep);
    EXPECT_FALSE(watched);
}

TEST_F(SceneryFadeTest, FollowsTheGiantWhoseHitTransformTheGiantsHandleNames) {
    engine::Transform& hit = Create("Hit", giant).GetTransform();
    PlayerController::playerTransform = &hit;
    GiantAt(52.9f);
    EXPECT_EQ(fade->player.Get(), giant) << "the giant's own transform, not its hit point";
    // The handle is static and points into this scene, so it is cleared by hand before the scene
    // is torn down.
    PlayerController::playerTransform = nullptr;
}

// In both cases the handle still leads to the old giant when the bush is created. The new
// component must turn it down and settle on the active giant of the fixture. The frame after
// Destroy lets the destruction take effect first.
TEST_F(SceneryFadeTest, FollowsTheActiveGiantWhenTheHandleNamesAnInactiveOrDestroyedOne) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "inactive");
        engine::GameObject& old = Create("Old Giant");
        old.AddComponent<PlayerController>();
        PlayerController::playerTransform = &Create("Hit", &old.GetTransform()).GetTransform();
        if (destroyed) {
            engine::Destroy(old);
            Frames(1);
        } else {
            old.SetActive(false);
        }
        GiantMaterialReplacement* late = Create("Bush").AddComponent<GiantMaterialReplacement>();
        Frames(1);
        EXPECT_EQ(late->player.Get(), giant);
        PlayerController::playerTransform = nullptr;
    }
}

TEST_F(ObstacleScene, RotorTurnsTenDegreesAboutItsOwnRightAxisEachFrame) {
    engine::GameObject& rotor = Create("Rotor");
    // The quarter turn separates the rotor's own right axis from the world's. Turning about the
    // world's axis would then move the rotor's right axis and fail the first check.
    rotor.GetTransform().SetEulerAngles(engine::Vector3(0.0f, 90.0f, 0.0f));
    rotor.AddComponent<AirRotor>();
    const engine::Vector3 axis = rotor.GetTransform().Right();
    const engine::Vector3 forward = rotor.GetTransform().Forward();
    Frames(3);
    // Its right axis stays put while its forward axis turns about it.
    EXPECT_NEAR(glm::length(rotor.GetTransform().Right() - axis), 0.0f, 1e-4f);
    // Three frames of 10 degrees make 30. The cosine gives the size of the turn but not its
    // direction, as it is the same for -30.
    const float cosine = glm::dot(rotor.GetTransform().Forward(), forward);
    EXPECT_NEAR(cosine, std::cos(glm::radians(30.0f)), 1e-4f);
}

TEST_F(ObstacleScene, HideUIShrinksEveryListedElementAtStart) {
    engine::GameObject& hider = Create("Hider");
    engine::Transform& first = Create("Hint").GetTransform();
    engine::Transform& second = Create("Arrow").GetTransform();
    HideUI* hide = hider.AddComponent<HideUI>();
    // The list is filled before the first frame, so it is complete when the component starts.
    hide->hideItems = {&first, &second};
    Frames(1);
    EXPECT_EQ(first.LocalScale(), engine::Vector3(0.01f));
    EXPECT_EQ(second.LocalScale(), engine::Vector3(0.01f));
}

}  // namespace
