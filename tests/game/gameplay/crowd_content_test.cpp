// test-libraries: game_camera
// (the shipped enemy giant carries the camera's footstep shake)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/physics/character_controller.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/text_mesh.h"
#include "engine/scene/template.h"
#include "game/camera/camera_shake_trigger.h"
#include "game/camera/camera_module.h"
#include "game/camera/footstep_shake.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/battle/battle_triggers.h"
#include "game/gameplay/battle/gigant_moving.h"
#include "game/gameplay/battle/health.h"
#include "game/gameplay/battle/melee_triggers.h"
#include "game/gameplay/battle/shooting.h"
#include "game/gameplay/battle/squad.h"
#include "game/gameplay/crowd/boards.h"
#include "game/gameplay/crowd/crowd_follower.h"
#include "game/gameplay/crowd/gigant_trigger.h"
#include "game/gameplay/crowd/hole.h"
#include "game/gameplay/crowd/man_counter.h"
#include "game/gameplay/crowd/player_connector.h"
#include "game/gameplay/gameplay_module.h"
#include "tests/game/gameplay/crowd_fixture.h"

namespace {

// The shipped crowd and enemy templates, instantiated into the crowd scene.
class CrowdContentTest : public CrowdScene {
protected:
    void SetUp() override {
        CrowdScene::SetUp();
        RegisterGameplayTypes();
        // The enemy giant template holds FootstepShake and CameraShakeTrigger, and
        // CrowdScene::SetUp does not register camera types itself. They have to be known before
        // Spawn instantiates that template.
        RegisterCameraTypes();
    }
    // Loads the template by path and places a copy with no rotation. The path must name an
    // existing template, because the result is dereferenced at once. The default position, z = 20,
    // lies on the baked track, so a man's agent has navigation under it.
    engine::GameObject& Spawn(const std::string& name, Vector3 at = {0, 0, 20}) {
        engine::Template* source = engine::AssetDatabase::Load<engine::Template>(name);
        return engine::Instantiate(*source, at, engine::math::Identity());
    }
    // Collects components below a root, for parts whose place in the template's hierarchy does not
    // matter to the test. Callers assert the size before they index the result, since an empty
    // vector has no element 0.
    template <class T>
    static std::vector<T*> All(engine::GameObject& root) {
        return root.GetComponentsInChildren<T>(true);
    }
};

TEST_F(CrowdContentTest, ManIsWiredForNavigationPhysicsAnimationAndTheCrush) {
    engine::GameObject& man = Spawn("templates/crowd/Man.template.json");
    EXPECT_EQ(man.Tag(), "Player");
    EXPECT_EQ(man.Layer(), 2);
    const PlayerNavigation* navigation = man.GetComponent<PlayerNavigation>();
    ASSERT_NE(navigation, nullptr);
    // ASSERT is used for what the next lines dereference, since it leaves the test at once. EXPECT
    // lets the remaining checks run, so one run can report several missing references.
    ASSERT_TRUE(navigation->navMesh);
    // CrowdScene::Man gives its agent the same 0.3 radius. Change both together, or tests that
    // build men by hand stop matching the template.
    EXPECT_FLOAT_EQ(navigation->navMesh->Radius(), 0.3f);
    ASSERT_TRUE(navigation->animator);
    ASSERT_TRUE(navigation->meshRenderer);
    EXPECT_NE(navigation->playerMaterial, nullptr);
    const engine::AnimatorController* graph = navigation->animator->Controller();
    ASSERT_NE(graph, nullptr);
    // Triggers are looked up by name, and an index of 0 or more counts as found. A trigger renamed
    // in the graph fails here, with its name in the message.
    for (const char* trigger : {"isRun", "isIdle"}) {
        EXPECT_GE(graph->FindParameter(trigger, engine::AnimatorController::ParameterKind::Trigger), 0)
            << trigger;
    }
    const auto* capsule = man.GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->IsTrigger());
    ASSERT_NE(man.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(man.GetComponent<engine::Rigidbody>()->IsKinematic());
    const auto* destroyer = man.GetComponent<PlayerDestroyer>();
    ASSERT_NE(destroyer, nullptr);
    // Men built by CrowdScene::Man leave both of these unset, so this is where the template's own
    // blood references are checked.
    EXPECT_NE(destroyer->bloodTemplate, nullptr);
    EXPECT_NE(destroyer->bloodParticles, nullptr);
}

TEST_F(CrowdContentTest, CrowdListsItsTwelveMenAndShowsThemAboveOnceTheRunStarts) {
    engine::GameObject& crowd = Spawn("templates/crowd/Crowd.template.json", {0, 0, 10});
    ASSERT_NE(crowd.GetComponent<CrowdFollower>(), nullptr);
    // The crowd lists its men when it starts, so a frame must pass before Crowd::people and the
    // counter's text are read.
    Frames(1);
    EXPECT_EQ(Crowd::people.size(), 12u);
    // Compares addresses: the shared centre has to be the transform of this very crowd, not just
    // any transform.
    EXPECT_EQ(Crowd::crowdCenter.Get(), &crowd.GetTransform());
    const auto counters = All<ManCounter>(crowd);
    ASSERT_EQ(counters.size(), 1u);
    ASSERT_TRUE(counters[0]->counter);
    EXPECT_EQ(counters[0]->counter->GetText(), "12");
    // Raising the level start by hand brings the text to full scale. Until then the counter keeps
    // it at ManCounter::HiddenScale.
    LevelStarted::Raise(0, 0, 1.0f);
    EXPECT_FLOAT_EQ(counters[0]->counter->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(CrowdContentTest, JoiningGroupWaitsOutsideTheCrowdUntilTheGiantArrives) {
    Spawn("templates/crowd/Crowd.template.json", {0, 0, 10});
    engine::GameObject& group = Spawn("templates/crowd/JoiningGroup.template.json", {3, 0, 30});
    Frames(1);
    EXPECT_EQ(All<PlayerConnector>(group).size(), 6u);
    ConnectTrigger* trigger = group.GetComponent<ConnectTrigger>();
    ASSERT_NE(trigger, nullptr);
    // The handler is called directly with the fixture's leg, which carries the tag "GigantLeg". No
    // physics overlap is needed, so the leg can stay parked far below the track.
    trigger->OnTriggerEnter(*leg);
    // Gives the six men time to join. The twelve of the crowd and these six make the 18 expected
    // below.
    Seconds(1.5f);
    EXPECT_EQ(Crowd::people.size(), 18u);
    // The text must match what the fixture's Count functor writes, brackets included. Exactly one
    // match means the final total is announced once and not repeated.
    EXPECT_EQ(CountOf("PeopleCountChanged(18)"), 1);
}

TEST_F(CrowdContentTest, HolesComeInThreeTypes) {
    const std::pair<const char*, HoleType> holes[] = {
        {"templates/crowd/Hole.template.json", HoleType::Forvard},
        {"templates/crowd/HoleLeft.template.json", HoleType::Left},
        {"templates/crowd/HoleRight.template.json", HoleType::Right}};
    // The path is added to the messages because the three templates share these checks. A failed
    // ASSERT ends the whole test, so the templates after it are not checked in that run.
    for (const auto& [path, type] : holes) {
        engine::GameObject& hole = Spawn(path);
        ASSERT_NE(hole.GetComponent<Hole>(), nullptr) << path;
        EXPECT_EQ(hole.GetComponent<Hole>()->type, type) << path;
        ASSERT_NE(hole.GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(hole.GetComponent<engine::BoxCollider>()->IsTrigger());
    }
}

// The counts are exact, so a duplicated start or end trigger fails just as a missing one does.
TEST_F(CrowdContentTest, BoardHasAStartAndAnEnd) {
    engine::GameObject& board = Spawn("templates/crowd/Board.template.json");
    EXPECT_EQ(All<BoardTrigger>(board).size(), 1u);
    EXPECT_EQ(All<BoardEndTrigger>(board).size(), 1u);
}

TEST_F(CrowdContentTest, SquadRunsShootsAndMeetsTheGiantThroughItsZones) {
    engine::GameObject& squad = Spawn("templates/enemies/Squad.template.json", {0, 0, 60});
    Frames(1);
    const Squad* men = squad.GetComponent<Squad>();
    ASSERT_NE(men, nullptr);
    // Any size from 8 to 12 passes, both ends included, so the template's number of men can change
    // within that range without touching this test.
    EXPECT_GE(men->people.size(), 8u);
    EXPECT_LE(men->people.size(), 12u);
    ASSERT_NE(squad.GetComponent<SquadMoving>(), nullptr);
    EXPECT_TRUE(squad.GetComponent<SquadMoving>()->controller);
    const Shooting* shooting = squad.GetComponent<Shooting>();
    ASSERT_NE(shooting, nullptr);
    EXPECT_EQ(shooting->squad.Get(), men);
    ASSERT_NE(shooting->bulletTemplate, nullptr);
    // The bullet is instantiated so that its tag, layer and BulletMoving are checked on a live
    // copy, as they would be after a shot.
    engine::GameObject& bullet = engine::Instantiate(*shooting->bulletTemplate);
    EXPECT_EQ(bullet.Tag(), "Bullet");
    EXPECT_EQ(bullet.Layer(), 4);
    EXPECT_NE(bullet.GetComponent<BulletMoving>(), nullptr);
    ASSERT_EQ(All<BattleTrigger>(squad).size(), 1u);
    // This field refers to the Squad component, while the squad fields of the start and end
    // triggers below refer to the root object. The names are alike but the types differ, so the
    // expected values do too.
    EXPECT_EQ(All<BattleTrigger>(squad)[0]->squad.Get(), men);
    ASSERT_EQ(All<BattleStartTrigger>(squad).size(), 1u);
    EXPECT_EQ(All<BattleStartTrigger>(squad)[0]->squad.Get(), &squad);
    ASSERT_EQ(All<BattleEndTrigger>(squad).size(), 1u);
    EXPECT_EQ(All<BattleEndTrigger>(squad)[0]->squad.Get(), &squad);
}

TEST_F(CrowdContentTest, EnemyGiantWalksStampsFightsAndTakesHits) {
    engine::GameObject& giant = Spawn("templates/enemies/EnemyGiant.template.json", {0, 0, 60});
    const GigantMoving* walk = giant.GetComponent<GigantMoving>();
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->controller);
    EXPECT_TRUE(walk->animator);
    int legs = 0;
    for (const engine::Collider* collider : All<engine::Collider>(giant)) {
        // A collider counts as a leg only if it is both tagged "GigantLeg" and a trigger; a solid
        // collider with that tag adds 0. Two are required and more are allowed.
        legs += collider->CompareTag("GigantLeg") && collider->IsTrigger() ? 1 : 0;
    }
    EXPECT_GE(legs, 2);
    EXPECT_EQ(All<GigantTrigger>(giant).size(), 1u);
    ASSERT_EQ(All<BattleStartTriggerMelee>(giant).size(), 1u);
    ASSERT_EQ(All<BattleEndTriggerMelee>(giant).size(), 1u);
    // Both melee zones must point back to this root object. Their targets are only checked for
    // being set, so the template may choose which transform that is.
    EXPECT_EQ(All<BattleStartTriggerMelee>(giant)[0]->giant.Get(), &giant);
    EXPECT_TRUE(All<BattleStartTriggerMelee>(giant)[0]->target);
    EXPECT_EQ(All<BattleEndTriggerMelee>(giant)[0]->giant.Get(), &giant);
    EXPECT_TRUE(All<BattleEndTriggerMelee>(giant)[0]->target);
    const Health* health = giant.GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_TRUE(health->bar);
    ASSERT_EQ(All<HitTrigger>(giant).size(), 1u);
    // The hit zone has to feed the same Health component that owns the bar checked above, not
    // another one in the hierarchy.
    EXPECT_EQ(All<HitTrigger>(giant)[0]->health.Get(), health);
    const FootstepShake* steps = giant.GetComponent<FootstepShake>();
    ASSERT_NE(steps, nullptr) << "its steps shake the camera";
    EXPECT_EQ(steps->shakeTrigger.Get(), giant.GetComponent<CameraShakeTrigger>());
    // The shake and the walk must share one animator, or the shaking would follow a different
    // animation from the one the giant walks with.
    EXPECT_EQ(steps->animator.Get(), walk->animator.Get());
}

}  // namespace
