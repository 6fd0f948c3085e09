/*
 * Spawns the giant from its template and checks it in play: its parts, its skin candidates, the
 * gates and the updraft. Spawn instantiates the template, runs one frame and fetches the scaler
 * and the changer for the tests to inspect. Saved skins are written before Spawn, because the
 * changer reads them as it starts. The tests that move the giant count seconds or fixed steps, and
 * their numbers rest on a speed of 9 units a second and on the ground laid in SetUp.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/gameplay/giant/giant_scaler.h"
#include "game/gameplay/giant/player_changer.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_moving.h"
#include "game/gameplay/giant/size_gates.h"
#include "tests/game/gameplay/giant_fixture.h"

namespace {

// The shipped giant on a solid ground, as the level spawner instantiates it.
class GiantTemplateTest : public GiantScene {
protected:
    void SetUp() override {
        GiantScene::SetUp();
        engine::GameObject& ground = Create("Ground");
        // With a thickness of 0.2 and its centre at -0.1, the top of the ground lies at y 0, the
        // height the tests expect the giant to stand at. Its length of 300 about z 100 covers z
        // from -50 to 250, more than the runs below need.
        ground.GetTransform().SetPosition(Vector3(0.0f, -0.1f, 100.0f));
        ground.AddComponent<engine::BoxCollider>()->SetSize(Vector3(20.0f, 0.2f, 300.0f));
    }

    engine::GameObject& Spawn() {
        engine::GameObject& giant = engine::Instantiate(Load("templates/player/Giant.template.json"));
        Frames(1);
        // The scaler sits on an object below the root, hence the search through the children,
        // while the changer is on the root itself.
        scaler = giant.GetComponentInChildren<GiantScaler>();
        changer = giant.GetComponent<PlayerChanger>();
        return giant;
    }
    static engine::Template& Load(const std::string& path) {
        // The path has to name a template that loads, since the result is dereferenced.
        return *engine::AssetDatabase::Load<engine::Template>(path);
    }
    // The figure's height in world units: its mesh's top times the model's scale.
    static float Height(engine::GameObject& model) {
        // Taking the top of the bounds as the height presumes that the mesh has its origin at the
        // feet. LossyScale brings in the scale of the parents too.
        auto* skin = model.GetComponent<engine::SkinnedMeshRenderer>();
        return skin->GetMesh()->GetBounds().max.y * model.GetTransform().LossyScale().y;
    }

    // Both stay null until Spawn has run.
    GiantScaler* scaler = nullptr;
    PlayerChanger* changer = nullptr;
};

TEST_F(GiantTemplateTest, TheGiantSpawnsAverageWithTheMediumModelOnTheGround) {
    engine::GameObject& giant = Spawn();
    EXPECT_EQ(PlayerController::scale, Scale::Average);
    // The static references have to lead into this giant: the mover's to the root, the
    // controller's to a transform of its hierarchy.
    EXPECT_EQ(PlayerMoving::movingTransform.Get(), &giant.GetTransform());
    ASSERT_NE(PlayerController::playerTransform.Get(), nullptr);
    EXPECT_TRUE(PlayerController::playerTransform->IsChildOf(giant.GetTransform()));
    EXPECT_EQ(giant.GetComponent<PlayerMoving>()->speed, 9.0f);
    EXPECT_TRUE(giant.GetComponent<engine::Rigidbody>()->IsKinematic());
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->Shown(), scaler->medium.Get());
    // Physics does not pull a kinematic body down, so it is up to the mover to hold the giant at
    // ground level during these frames.
    Frames(30);
    EXPECT_NEAR(giant.GetTransform().Position().y, 0.0f, 0.05f)
        << "it stands on the ground, pulled by its mover";
}

TEST_F(GiantTemplateTest, TheThreeModelsHaveClearlyDifferentSizes) {
    Spawn();
    struct Case {
        engine::GameObject* model;
        float height;
    };
    for (const Case c :
         {Case{scaler->medium.Get(), 3.2f}, Case{scaler->big.Get(), 5.0f}, Case{scaler->small.Get(), 1.8f}}) {
        SCOPED_TRACE(c.model->GetName());
        // A tolerance of 0.15 keeps the three forms apart: small is at most 1.95, medium lies
        // between 3.05 and 3.35, and big is at least 4.85.
        EXPECT_NEAR(Height(*c.model), c.height, 0.15f);
    }
}

TEST_F(GiantTemplateTest, EverySkinCandidateIsAHiddenModelWithLegsNamedByItsSkinId) {
    Spawn();
    ASSERT_NE(changer, nullptr);
    struct Form {
        // A reference, so the loop looks at the changer's own list without copying it.
        std::vector<engine::Ref<engine::GameObject>>& candidates;
        const char* prefix;
        const char* fallback;
    };
    // One set for both forms, so an id may not appear in the big and the small list either.
    std::set<std::string> names;
    for (const Form& form : {Form{changer->bigPlayers, "Big", "BigDefault"},
                             Form{changer->smallPlayers, "Small", "SmallDefault"}}) {
        SCOPED_TRACE(form.prefix);
        EXPECT_GE(form.candidates.size(), 4u);
        bool hasDefault = false;
        for (const auto& candidate : form.candidates) {
            engine::GameObject& model = *candidate;
            SCOPED_TRACE(model.GetName());
            // Searching from position 0 makes rfind a prefix test: it gives 0 on a match and npos
            // otherwise.
            EXPECT_EQ(model.GetName().rfind(form.prefix, 0), 0u);
            EXPECT_TRUE(names.insert(model.GetName()).second) << "skin ids are unique";
            hasDefault = hasDefault || model.GetName() == form.fallback;
            EXPECT_FALSE(model.ActiveSelf());
            EXPECT_NE(model.GetComponent<engine::Animator>(), nullptr);
            int legs = 0;
            // The argument true includes inactive objects. The candidates are hidden, so without
            // it their legs would not be found.
            for (auto* collider : model.GetComponentsInChildren<engine::Collider>(true)) {
                if (collider->CompareTag("GigantLeg")) {
                    ++legs;
                    EXPECT_TRUE(collider->IsTrigger());
                    EXPECT_EQ(collider->GetGameObject().Layer(), 1);
                }
            }
            // A model may carry other colliders; those with the leg tag have to be exactly two.
            EXPECT_EQ(legs, 2);
        }
        EXPECT_TRUE(hasDefault);
    }
}

TEST_F(GiantTemplateTest, ASavedSkinIsTheModelOfTheNextChange) {
    GameState::Default().Get<PlayerSkeenSavable>()->SetValue("BigKing");
    // An unknown id next to a valid one shows that the forms are resolved separately: big changes
    // while small keeps its default.
    GameState::Default().Get<SmallSkeenSavable>()->SetValue("NoSuchSkin");
    Spawn();
    EXPECT_EQ(scaler->big->GetName(), "BigKing");
    EXPECT_EQ(scaler->small->GetName(), "SmallDefault");
    // No gate is passed in this test, so the shared size that a gate would set is written by hand.
    PlayerController::scale = Scale::Big;
    hub->Big();
    FixedSteps(21);
    EXPECT_EQ(scaler->Shown()->GetName(), "BigKing");
    EXPECT_TRUE(scaler->Shown()->ActiveInHierarchy());
}

TEST_F(GiantTemplateTest, TheRunningGiantIsMadeBigByTheBigGateAndSmallByTheSmallGate) {
    // Both gates stand on the giant's straight path, so it runs through them without being
    // steered.
    engine::Instantiate(Load("templates/gates/GateBig.template.json"), Vector3(0.0f, 0.0f, 20.0f),
                        engine::math::Identity());
    engine::GameObject& small = engine::Instantiate(Load("templates/gates/GateSmall.template.json"),
                                                    Vector3(0.0f, 0.0f, 60.0f), engine::math::Identity());
    engine::GameObject& giant = Spawn();
    Run();
    // At 9 units a second the giant is near z 18 now, still short of the gate at 20, and near 27 a
    // second later.
    Seconds(2.0f);
    EXPECT_EQ(PlayerController::scale, Scale::Average);
    Seconds(1.0f);  // past the big gate at z 20
    EXPECT_EQ(PlayerController::scale, Scale::Big);
    EXPECT_EQ(game->passedGatesCount, 1);
    // The revive point lies 5 units before the gate just passed.
    ExpectNear(game->revivePosition, Vector3(0.0f, 0.0f, 15.0f));
    EXPECT_EQ(scaler->Shown(), scaler->big.Get());

    // Seven seconds in all bring the giant to about z 63.
    Seconds(4.0f);  // past the small gate at z 60
    EXPECT_GT(giant.GetTransform().Position().z, 60.0f);
    EXPECT_EQ(PlayerController::scale, Scale::Small);
    EXPECT_EQ(scaler->Shown(), scaler->small.Get());
    EXPECT_EQ(game->passedGatesCount, 2);
    EXPECT_TRUE(small.GetComponent<Smallx2>()->isDestroy);
    EXPECT_FALSE(small.GetTransform().Find("Panel")->GetGameObject().ActiveSelf());
}

TEST_F(GiantTemplateTest, AnUpdraftCarriesAnAverageGiantOverAndSetsItDownRunning) {
    engine::GameObject& giant = Spawn();
    Run();
    FixedSteps(10);
    // Measured once the giant is running, so that the distance flown does not include the first
    // steps.
    const float start = giant.GetTransform().Position().z;
    hub->AirFunTop();
    float top = 0.0f;
    // The highest point can fall on any step, so the height is sampled after each one. The giant
    // is still flying after all 151, and the single step that follows has to land it.
    for (int step = 0; step < 151; ++step) {
        FixedSteps(1);
        top = std::max(top, giant.GetTransform().Position().y);
    }
    EXPECT_GT(top, 4.0f);
    EXPECT_LT(top, 16.0f) << "a lift the chase camera keeps in view";
    EXPECT_FALSE(giant.GetComponent<engine::Rigidbody>()->IsKinematic());
    FixedSteps(1);
    EXPECT_TRUE(giant.GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_FLOAT_EQ(giant.GetTransform().Position().y, 0.0f);
    const float flown = giant.GetTransform().Position().z - start;
    // The 152 fixed steps of 0.02 s last 3.04 s, in which running alone would cover about 27
    // units. A minimum of 40 means that the updraft also carries the giant forward faster than it
    // runs.
    EXPECT_GT(flown, 40.0f);
    EXPECT_LT(flown, 70.0f);
    const float landed = giant.GetTransform().Position().z;
    FixedSteps(50);
    // 50 fixed steps are one second, so normal running covers 9 units again and no speed is left
    // over from the flight.
    EXPECT_NEAR(giant.GetTransform().Position().z - landed, 9.0f, 0.05f) << "the run goes on";
    EXPECT_NEAR(giant.GetTransform().Position().y, 0.0f, 0.05f);
}

}  // namespace
