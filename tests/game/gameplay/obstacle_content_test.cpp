// The shipped obstacle, pick-up, track and effect templates and the obstacle test scene: they
// build, their loose pieces can fall, their triggers sit where legs reach them, and the walkable
// surfaces carry the men across a bridge but not over the river beside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/render_module.h"
#include "engine/render/material.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "game/gameplay/gameplay_module.h"
#include "game/gameplay/obstacles/abuss_cube_trigger.h"
#include "game/gameplay/obstacles/air_fans.h"
#include "game/gameplay/obstacles/breakables.h"
#include "game/gameplay/obstacles/fall_zones.h"
#include "game/gameplay/obstacles/finish.h"
#include "game/gameplay/obstacles/food.h"
#include "game/gameplay/obstacles/giant_material_replacement.h"
#include "game/gameplay/obstacles/scenery.h"
#include "game/gameplay/obstacles/size_test_triggers.h"
#include "game/gameplay/obstacles/speed_increasing.h"
#include "tests/game/gameplay/obstacle_fixture.h"

namespace {

// Adds the render, animation and navigation types to the obstacle scene, so that whole templates
// from the asset database can be built in it. The tests spawn templates by path and then examine
// the components found under the returned root.
class ObstacleContentTest : public ObstacleScene {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterNavigationTypes();
        // The base set-up has already registered the gameplay types, so registering them twice has
        // to be harmless.
        RegisterGameplayTypes();
        // Navigation is reached through static calls, so a surface baked by one test could
        // otherwise answer the queries of the next.
        engine::Navigation::Reset();
    }

    // Loads the template at the path and returns the root of a new, unrotated instance. The load
    // result is dereferenced without a check, so the path has to name an existing template.
    engine::GameObject& Spawn(const std::string& path, engine::Vector3 position = engine::Vector3(0.0f)) {
        engine::Template* source = engine::AssetDatabase::Load<engine::Template>(path);
        return engine::Instantiate(*source, position, engine::math::Identity());
    }

    // Lists the template paths the sweeping tests go through: three folders whole, and from the
    // effects folder only the paths that hold "/world_". A new template in one of the three
    // folders is picked up without touching this code.
    static std::vector<std::string> Shipped() {
        std::vector<std::string> paths;
        for (const char* folder : {"templates/obstacles", "templates/pickups", "templates/track"}) {
            for (const std::string& path : engine::AssetDatabase::ListFiles(folder, ".template.json")) {
                paths.push_back(path);
            }
        }
        for (const std::string& path :
             engine::AssetDatabase::ListFiles("templates/effects", ".template.json")) {
            // The leading slash ties the match to the start of a name:
            // "templates/effects/world_x.template.json" is taken,
            // "templates/effects/my_world_x.template.json" is not.
            if (path.find("/world_") != std::string::npos) {
                paths.push_back(path);
            }
        }
        return paths;
    }

    // Every component of the obstacles that answers leg contacts.
    template <class T>
    static void CollectTriggers(engine::GameObject& root, std::vector<engine::Component*>& out) {
        for (T* component : root.GetComponentsInChildren<T>(true)) {
            out.push_back(component);
        }
    }
};

TEST_F(ObstacleContentTest, EveryShippedTemplateBuilds) {
    const std::vector<std::string> paths = Shipped();
    // Without a lower bound, an empty listing would let the loop below pass without building
    // anything.
    ASSERT_GE(paths.size(), 30u);
    for (const std::string& path : paths) {
        EXPECT_NO_THROW(Spawn(path)) << path;
    }
    // All the instances are still in the scene together, so these frames also run the components'
    // start and update code, not just their construction.
    Frames(2);
}

// Gathers the leg-triggered components of each template by type and checks the object that carries
// them. The type list is kept by hand: a new obstacle type goes unchecked until it gets its own
// line here, and a template with none of these types passes with an empty list.
TEST_F(ObstacleContentTest, EveryLeggedTriggerIsATriggerOnTheObstacleLayer) {
    for (const std::string& path : Shipped()) {
        engine::GameObject& root = Spawn(path);
        std::vector<engine::Component*> triggers;
        CollectTriggers<Wall>(root, triggers);
        CollectTriggers<Bridge>(root, triggers);
        CollectTriggers<WallForwardTrigger>(root, triggers);
        CollectTriggers<GateBigTrigger>(root, triggers);
        CollectTriggers<GateSmallTrigger>(root, triggers);
        CollectTriggers<WallsLeftRight>(root, triggers);
        CollectTriggers<MouseHoleCollider>(root, triggers);
        CollectTriggers<AbussCubetrigger>(root, triggers);
        CollectTriggers<AirFan>(root, triggers);
        CollectTriggers<AirFanTop>(root, triggers);
        CollectTriggers<AirFanTrigger>(root, triggers);
        CollectTriggers<RagdollTrigger>(root, triggers);
        CollectTriggers<FailTrigger>(root, triggers);
        CollectTriggers<SpeedIncreasing>(root, triggers);
        CollectTriggers<Food>(root, triggers);
        CollectTriggers<Finish>(root, triggers);
        CollectTriggers<ActionTrigger>(root, triggers);
        for (engine::Component* trigger : triggers) {
            const std::string where = path + ": " + trigger->GetGameObject().Path();
            engine::BoxCollider* box = trigger->GetComponent<engine::BoxCollider>();
            // The box has to sit on the same object as the component, not on a child. The
            // assertion ends the test at the first missing one, because the next line dereferences
            // it.
            ASSERT_NE(box, nullptr) << where;
            EXPECT_TRUE(box->IsTrigger()) << where;
            // Layer 3 is the layer that Place gives to obstacles in the fixture, so the shipped
            // templates and the hand-made test objects agree.
            EXPECT_EQ(trigger->GetGameObject().Layer(), 3) << where;
        }
    }
}

TEST_F(ObstacleContentTest, WallAndBridgePiecesAreKinematicBodiesUntilReleased) {
    engine::GameObject& wallRoot = Spawn("templates/obstacles/Wall.template.json");
    engine::GameObject& bridgeRoot =
        Spawn("templates/obstacles/Bridge.template.json", engine::Vector3(0, 0, 40));
    // Capturing starts before the first frame, so an error logged while the pieces start up is
    // seen.
    engine::LogCapture log;
    Frames(1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "has no Rigidbody"));

    Wall* wall = wallRoot.GetComponentInChildren<Wall>();
    Bridge* bridge = bridgeRoot.GetComponentInChildren<Bridge>();
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(bridge, nullptr);
    EXPECT_GE(wall->cubes.size(), 40u);
    // Each direct child of the bridge counts as a piece, so a child added for another purpose
    // would break this equality.
    EXPECT_EQ(bridge->cubes.size(), static_cast<size_t>(bridge->GetTransform().ChildCount()));
    // The list holds pointers, so both piece lists are walked in place without being copied.
    for (const auto* pieces : {&wall->cubes, &bridge->cubes}) {
        for (const engine::Ref<engine::Rigidbody>& piece : *pieces) {
            EXPECT_TRUE(piece->IsKinematic()) << piece->GetGameObject().Path();
        }
    }
    EXPECT_TRUE(wall->breakEffect);
    // Both references are dereferenced just below, hence an assertion instead of an expectation.
    ASSERT_TRUE(bridge->ragdollTrigger1 && bridge->ragdollTrigger2);
    EXPECT_NE(bridge->ragdollTrigger1->GetComponent<RagdollTrigger>(), nullptr);
    EXPECT_NE(bridge->ragdollTrigger2->GetComponent<RagdollTrigger>(), nullptr);
}

// Ties the file name to the data: FoodBig has to carry Scale::Big, and so on for the other two.
// Food is looked up on the root itself, while the turning component has to be on the model object.
TEST_F(ObstacleContentTest, FoodTemplatesFeedTheSizeTheirColourShows) {
    const std::pair<const char*, Scale> foods[] = {
        {"FoodBig", Scale::Big}, {"FoodAverage", Scale::Average}, {"FoodSmall", Scale::Small}};
    for (const auto& [name, size] : foods) {
        Food* food = Spawn(std::string("templates/pickups/") + name + ".template.json").GetComponent<Food>();
        ASSERT_NE(food, nullptr) << name;
        EXPECT_EQ(food->foodType, size) << name;
        EXPECT_TRUE(food->model && food->collectTrue && food->collectFalse) << name;
        EXPECT_NE(food->model->GetComponent<FoodRotate>(), nullptr) << name;
    }
}

TEST_F(ObstacleContentTest, FinishCarriesConfettiAndFireworks) {
    Finish* finish = Spawn("templates/obstacles/Finish.template.json").GetComponentInChildren<Finish>();
    ASSERT_NE(finish, nullptr);
    ASSERT_TRUE(finish->confetty);
    // The confetti has to be idle after spawning, so that it can be started by the giant's
    // arrival.
    EXPECT_FALSE(finish->confetty->IsPlaying());
    EXPECT_FALSE(finish->fireworks.empty());
}

// A track template without fading scenery contributes nothing. Where there is some, the object
// addresses are compared, so a reference to a renderer on a neighbouring or parent object fails
// even if its mesh looks the same.
TEST_F(ObstacleContentTest, FadingSceneryPointsAtItsOwnRendererAndTheFadeMaterial) {
    for (const std::string& path : engine::AssetDatabase::ListFiles("templates/track", ".template.json")) {
        for (GiantMaterialReplacement* fade :
             Spawn(path).GetComponentsInChildren<GiantMaterialReplacement>(true)) {
            const std::string where = path + ": " + fade->GetGameObject().Path();
            ASSERT_TRUE(fade->mesh) << where;
            EXPECT_EQ(&fade->mesh->GetGameObject(), &fade->GetGameObject()) << where;
            ASSERT_NE(fade->transparentMaterial, nullptr) << where;
            EXPECT_EQ(fade->transparentMaterial->Queue(), engine::RenderQueue::Transparent) << where;
        }
    }
}

// Lays road, bridge and road at z 0, 20 and 40 and probes at z 10, 30 and 50, halfway along each
// 20-unit stretch. The last probe is again at z 30 but 4.5 to the side, where the river has to
// stay unwalkable.
TEST_F(ObstacleContentTest, MenWalkAcrossTheBridgeButNotOverTheRiverBesideIt) {
    Spawn("templates/track/Road20.template.json");
    Spawn("templates/obstacles/Bridge.template.json", engine::Vector3(0, 0, 20));
    Spawn("templates/track/Road20.template.json", engine::Vector3(0, 0, 40));
    Frames(1);
    // Baking comes after all three pieces are spawned and have run a frame; the queries below read
    // its result.
    engine::Navigation::Bake();

    EXPECT_TRUE(engine::Navigation::IsOnNavMesh({0.0f, 0.0f, 10.0f}));
    EXPECT_TRUE(engine::Navigation::IsOnNavMesh({0.0f, 0.0f, 30.0f}));
    // The second road has to be walkable well off its centre line too, not just where it meets the
    // bridge.
    EXPECT_TRUE(engine::Navigation::IsOnNavMesh({-4.0f, 0.0f, 50.0f}));
    EXPECT_FALSE(engine::Navigation::IsOnNavMesh({4.5f, 0.0f, 30.0f}));
}

TEST_F(ObstacleContentTest, ObstacleTestSceneLoads) {
    engine::Template* scene =
        engine::AssetDatabase::Load<engine::Template>("scenes/obstacles_test.scene.json");
    ASSERT_TRUE(scene->IsScene());
    // The scene brings its own hub and Game.
    engine::DestroyImmediate(game->GetGameObject());
    // The fixture's Game is gone at once, not at the end of the frame, so nothing below may use
    // the game pointer.
    EXPECT_NO_THROW(engine::LoadSceneObjects(GetScene(), *scene));
    // These frames have no expectation of their own, but an exception thrown in them still fails
    // the test.
    Frames(3);
}

}  // namespace
