/*
 * Checks two kinds of battle on a crowd scene: the melee, where the first man entering a trigger
 * slows the game and sends the crowd charging, and the squad that fires volleys at a target.
 * Mostly the tests call trigger handlers and hub methods themselves, then read the time scale, the
 * journal of events, the agents or the health; one test lets physics carry the bullets to the hit
 * zone. BattleStarted fires a volley at once and BattleEnded stops further ones, so raising both
 * in a row leaves exactly one volley of three bullets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_module.h"
#include "game/gameplay/battle/health.h"
#include "game/gameplay/battle/melee_triggers.h"
#include "game/gameplay/battle/shooting.h"
#include "game/gameplay/battle/squad.h"
#include "tests/game/gameplay/crowd_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class MeleeTest : public CrowdScene {
protected:
    void SetUp() override {
        CrowdScene::SetUp();
        MakeCrowd(4, {0, 0, 10});
        // The crowd is the men's common parent, and it carries the Fighting component that the
        // start trigger gives a target.
        crowd = &men[0]->GetTransform().Parent()->GetGameObject();
        crowd->AddComponent<Fighting>();
        enemy = &Create("Enemy giant");
        enemy->GetTransform().SetPosition({2, 0, 20});
        start = Create("Melee start").AddComponent<BattleStartTriggerMelee>();
        end = Create("Melee end").AddComponent<BattleEndTriggerMelee>();
        // Both triggers name the same giant and target, which is why the journal shows one name
        // twice.
        start->giant = enemy;
        start->target = &enemy->GetTransform();
        end->giant = enemy;
        end->target = &enemy->GetTransform();
        // Gives the men and their agents a second to settle before a test sends them anywhere.
        Seconds(1.0f);
    }

    engine::GameObject* crowd = nullptr;
    engine::GameObject* enemy = nullptr;
    BattleStartTriggerMelee* start = nullptr;
    BattleEndTriggerMelee* end = nullptr;
};

TEST_F(MeleeTest, TheFirstManInSlowsTheGameAndSendsTheCrowdAtTheTarget) {
    start->OnTriggerEnter(*leg);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the giant's legs do not start a melee";
    start->OnTriggerEnter(CapsuleOf(*men[2]));
    // The second man in must not start it again: the journal below holds a single entry.
    start->OnTriggerEnter(CapsuleOf(*men[3]));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), BattleStartTriggerMelee::MeleeTimeScale);
    EXPECT_EQ(Names(), Strings{"BattleMeleeStarted(Enemy giant, Enemy giant)"});
    EXPECT_EQ(crowd->GetComponent<Fighting>()->target.Get(), &enemy->GetTransform());
    Frames(1);
    for (PlayerNavigation* man : men) {
        EXPECT_FALSE(AgentOf(*man).IsStopped()) << man->GetName();
        // The target stands at 20 and the destination is near 21, so the men run to a point about
        // one unit beyond it.
        EXPECT_NEAR(AgentOf(*man).Destination().z, 21.0f, 0.1f) << man->GetName() << " charges";
    }

    // Emptied so that the next look at the journal shows only what the end trigger raises.
    journal.clear();
    end->OnTriggerEnter(CapsuleOf(*men[0]));
    end->OnTriggerEnter(CapsuleOf(*men[1]));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Names(), Strings{"BattleMeleeEnded(Enemy giant, Enemy giant)"});
    // The charge still runs on; the regroup shares the agent with it, which ends on its own.
    Frames(4);
    bool regrouping = false;
    for (PlayerNavigation* man : men) {
        // One man heading back to the crowd's place is enough, because the charge may have
        // overwritten the destination of the others in this frame.
        regrouping = regrouping || Flat(AgentOf(*man).Destination(), {0, 0, 10}) < 1e-3f;
    }
    EXPECT_TRUE(regrouping);
    Seconds(3.0f);
    for (PlayerNavigation* man : men) {
        EXPECT_TRUE(AgentOf(*man).IsStopped()) << man->GetName();
    }
}

TEST_F(MeleeTest, ALevelLostDuringTheMeleeKeepsTheSlowMotion) {
    start->OnTriggerEnter(CapsuleOf(*men[0]));
    hub->LevelFailed();
    // Time enough for a delayed reset to show itself; the scale has to stay slow as long as the
    // trigger exists.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), BattleStartTriggerMelee::MeleeTimeScale);
}

TEST_F(MeleeTest, TheSlowMotionOfALostLevelEndsWhenItsLevelGoes) {
    start->OnTriggerEnter(CapsuleOf(*men[0]));
    hub->LevelFailed();
    Seconds(1.5f);
    // Destroying the start trigger is what brings the scale back to 1. The time scale is reached
    // through static calls, so otherwise it would carry over into the next level.
    engine::Destroy(start->GetGameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the next run is not slowed";
}

TEST_F(MeleeTest, AMeleeNeverStartedLeavesTheTimeScaleAloneWhenItsLevelGoes) {
    // A scale set by someone else. A trigger that never slowed the game must not write 1 over it
    // on its way out.
    engine::Time::SetTimeScale(0.5f);
    engine::Destroy(start->GetGameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    // Put back by hand, since nothing in this test does so and later tests expect normal speed.
    engine::Time::SetTimeScale(1.0f);
}

// A squad of three shooters whose bullets are plain objects with BulletMoving and the tag.
class ShootingTest : public CrowdScene {
protected:
    void SetUp() override {
        CrowdScene::SetUp();
        target = &Create("Target");
        target->GetTransform().SetPosition({0, 1, 0});
        bullet = std::make_unique<engine::Template>();
        // Parsed from text so the tests need no template file; the path only goes along as its
        // name.
        bullet->SetData(nlohmann::json::parse(R"({"name": "Bullet", "tag": "Bullet", "layer": 4,
            "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.2}, {"type": "BulletMoving"}]})"),
                        "templates/enemies/test_bullet.template.json");
        squadObject = &SquadWithShooters("Squad", 40);
        // A frame passes so that the squad is ready before a test raises a battle.
        Frames(1);
    }

    // The men stand at x -2, 0 and 2 under the squad's root, so each squad fires three bullets a
    // volley while all of them stand.
    engine::GameObject& SquadWithShooters(const std::string& name, float z) {
        engine::GameObject& root = Create(name);
        root.GetTransform().SetPosition({0, 0, z});
        Squad* squad = root.AddComponent<Squad>();
        for (int i = 0; i < 3; ++i) {
            Man({-2.0f + 2.0f * static_cast<float>(i), 0, z}, &root.GetTransform(),
                name + " man " + std::to_string(i));
        }
        Shooting* shooting = root.AddComponent<Shooting>();
        shooting->squad = squad;
        // The fixture stays the owner of the template; Shooting is handed the bare pointer.
        shooting->bulletTemplate = bullet.get();
        return root;
    }

    // Leaves out bullets already marked for destruction. They stay in the scene until the end of
    // the frame, so without this a hit would not lower the count at once.
    [[nodiscard]] std::vector<BulletMoving*> Bullets() const {
        std::vector<BulletMoving*> found;
        for (BulletMoving* b : engine::SceneManager::Active().FindObjectsOfType<BulletMoving>()) {
            if (!b->GetGameObject().PendingDestroy()) {
                found.push_back(b);
            }
        }
        return found;
    }
    [[nodiscard]] int BulletsFired() const { return static_cast<int>(Bullets().size()); }

    engine::GameObject* target = nullptr;
    engine::GameObject* squadObject = nullptr;
    std::unique_ptr<engine::Template> bullet;
};

TEST_F(ShootingTest, VolleysComeEveryPointNineSecondsFromAboveEveryStandingMan) {
    hub->BattleStarted(squadObject, &target->GetTransform());
    EXPECT_EQ(squadObject->GetComponent<Shooting>()->target.Get(), &target->GetTransform());
    std::vector<BulletMoving*> first = Bullets();
    ASSERT_EQ(first.size(), 3u) << "the first volley at once";
    for (BulletMoving* b : first) {
        EXPECT_FLOAT_EQ(b->GetTransform().Position().y, 2.0f);
        EXPECT_FLOAT_EQ(b->GetTransform().Position().z, 40.0f);
        EXPECT_EQ(b->GetTransform().Rotation(), engine::math::Identity());
        // Both vectors are normalised first, so this compares direction alone: from the bullet to
        // the target at height 1.
        EXPECT_GT(glm::dot(glm::normalize(b->direction),
                           glm::normalize(Vector3(0, 1, 0) - b->GetTransform().Position())),
                  0.9999f);
    }
    engine::Destroy(*squadObject->GetComponent<Squad>()->people[1]);
    // At 0.85 s the second volley is not due yet. At 0.95 s it has come from the two men left,
    // making 3 + 2 = 5.
    Seconds(0.85f);
    EXPECT_EQ(BulletsFired(), 3);
    Seconds(0.1f);
    EXPECT_EQ(BulletsFired(), 5) << "the destroyed man is skipped";
}

TEST_F(ShootingTest, OnlyTheEndOfItsOwnBattleStopsASquad) {
    engine::GameObject& other = SquadWithShooters("Other squad", 60);
    Frames(1);
    hub->BattleStarted(squadObject, &target->GetTransform());
    EXPECT_EQ(BulletsFired(), 3) << "the other squad holds its fire";
    // The end of another squad's battle reaches this one too and has to be ignored, so the second
    // volley still comes and makes 6.
    hub->BattleEnded(&other, &target->GetTransform());
    Seconds(0.95f);
    EXPECT_EQ(BulletsFired(), 6);
    hub->BattleEnded(squadObject, &target->GetTransform());
    // The count stays at 6 only if nothing new is fired and the first volley, now about 1.95 s
    // old, is still flying.
    Seconds(1.0f);
    EXPECT_EQ(BulletsFired(), 6);
}

TEST_F(ShootingTest, BulletsFlyStraightAtWhereTheTargetWasAndVanishAfterTheirLife) {
    hub->BattleStarted(squadObject, &target->GetTransform());
    hub->BattleEnded(squadObject, &target->GetTransform());
    BulletMoving* first = Bullets().front();
    engine::Ref<engine::GameObject> flying(&first->GetGameObject());
    const Vector3 from = first->GetTransform().Position();
    const Vector3 heading = glm::normalize(Vector3(0, 1, 0) - from);
    // The target moves after the shot. The heading was worked out before, so a bullet that
    // followed the target would fail the direction check.
    target->GetTransform().SetPosition({5, 1, 30});
    FixedSteps(10);
    const Vector3 travelled = first->GetTransform().Position() - from;
    // Bullets cover 50 units a second, counted here over ten fixed steps.
    EXPECT_NEAR(glm::length(travelled), 50.0f * 10 * engine::Time::FixedStep, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(travelled), heading), 0.9999f);
    // The two waits lie on either side of the bullet's end: first 0.3 s less than its life, then
    // 0.4 s more, after which the Ref is empty.
    Seconds(first->lifeTime - 0.3f);
    EXPECT_TRUE(flying);
    Seconds(0.4f);
    EXPECT_FALSE(flying);
    EXPECT_EQ(BulletsFired(), 0);
}

TEST_F(ShootingTest, HitsWearTheHealthDownAndUseUpTheBullet) {
    Health* health = Create("Health").AddComponent<Health>();
    engine::GameObject& zone = Create("Hit zone");
    zone.GetTransform().SetPosition({0, 1, 0});
    zone.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    HitTrigger* hit = zone.AddComponent<HitTrigger>();
    hit->health = health;
    hub->BattleStarted(squadObject, &target->GetTransform());
    hub->BattleEnded(squadObject, &target->GetTransform());
    // Collected before any hit, because Bullets() no longer lists a bullet once it is used up.
    std::vector<BulletMoving*> bullets = Bullets();
    hit->OnTriggerEnter(*leg);
    EXPECT_FLOAT_EQ(health->Value(), 1.0f);
    for (size_t i = 0; i < 3; ++i) {
        hit->OnTriggerEnter(*bullets[i]->GetGameObject().GetComponent<engine::Collider>());
    }
    // Each bullet takes 0.3, so three bring the health from 1 to 0.1. The giant's leg before them
    // took nothing.
    EXPECT_NEAR(health->Value(), 0.1f, 1e-5f);
    EXPECT_EQ(BulletsFired(), 0) << "the bullets are used up";
    // No frame has run, so the used bullet still exists and can be passed in again. Another 0.3
    // would give -0.2, which is held at 0.
    hit->OnTriggerEnter(*bullets[0]->GetGameObject().GetComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(health->Value(), 0.0f) << "never below the minimum";
}

TEST_F(ShootingTest, BulletsFiredAtTheHitZoneReachItThroughPhysics) {
    engine::RegisterPhysicsTypes();
    Health* health = Create("Health").AddComponent<Health>();
    engine::GameObject& bar = Create("Bar", &health->GetTransform());
    health->bar = &bar.GetTransform();
    engine::GameObject& zone = Create("Hit zone");
    zone.GetTransform().SetPosition({0, 1, 0});
    // Wide enough to take the whole volley, whose bullets start up to 2 to either side and draw
    // together on the zone's centre.
    zone.AddComponent<engine::BoxCollider>()->SetSize({6, 3, 1});
    zone.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<HitTrigger>()->health = health;
    hub->BattleStarted(squadObject, &zone.GetTransform());
    hub->BattleEnded(squadObject, &zone.GetTransform());
    // The squad fires from 40 units away at 50 units a second, so the bullets arrive after about
    // 0.8 s.
    Seconds(1.5f);
    EXPECT_NEAR(health->Value(), 0.1f, 1e-5f);
    // The bar's width follows the health, so three hits leave a tenth of it.
    EXPECT_NEAR(bar.GetTransform().LocalScale().x, 0.1f, 1e-5f) << "the world bar shows it";
    EXPECT_EQ(BulletsFired(), 0);
}

TEST_F(ShootingTest, HealthOnASliderWearsTheSliderDown) {
    engine::RegisterUiTypes();
    engine::GameObject& object = Create("Slider");
    engine::ui::Slider* slider = object.AddComponent<engine::ui::Slider>();
    slider->SetValue(0.5f);
    Health* health = Create("Health").AddComponent<Health>();
    health->slider = slider;
    health->ReduceHealth();
    // 0.5 less 0.3 leaves 0.2, and the second hit stops at 0 instead of going below.
    EXPECT_NEAR(slider->Value(), 0.2f, 1e-5f);
    health->ReduceHealth();
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    // With a slider attached, its value is the one that falls; the component's own field keeps its
    // 1 and must not be read as the health.
    EXPECT_FLOAT_EQ(health->value, 1.0f) << "the slider holds the health";
}

}  // namespace
