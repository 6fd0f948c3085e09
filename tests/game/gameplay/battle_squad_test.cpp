/*
 * Checks how a squad answers when the giant walks into its zones, and how squads and enemy giants
 * advance during a run. A leg entering the battle zone sends the men charging or fleeing,
 * depending on the giant's size, and after a delay one success or failure signal lands in the
 * journal. The start and end zones announce the battle with the squad and the player's transform.
 * The giant's size and transform are static members of PlayerController, so they are set before
 * the zone is touched.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/battle/battle_triggers.h"
#include "game/gameplay/battle/gigant_moving.h"
#include "game/gameplay/battle/squad.h"
#include "tests/game/gameplay/crowd_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// A squad of three men at z = 30 facing the giant, which stands at z = 20 with its hit transform.
class SquadTest : public CrowdScene {
protected:
    // The half turn makes the squad's forward point to negative z, toward the giant. The frame at
    // the end lets Squad fill its list, so men must be added before it.
    void SetUp() override {
        CrowdScene::SetUp();
        engine::GameObject& player = Create("Hit");
        player.GetTransform().SetPosition({1, 1, 20});
        PlayerController::playerTransform = &player.GetTransform();
        root = &Create("Squad");
        root->GetTransform().SetPosition({0, 0, 30});
        root->GetTransform().SetRotation(engine::math::Euler(0, 180, 0));
        squad = root->AddComponent<Squad>();
        for (int i = 0; i < 3; ++i) {
            squadMen.push_back(&Man({-1.0f + static_cast<float>(i), 0, 30}, &root->GetTransform(),
                                    "Squad man " + std::to_string(i)));
        }
        engine::GameObject& zone = Create("Battle zone", &root->GetTransform());
        zone.AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        battle = zone.AddComponent<BattleTrigger>();
        battle->squad = squad;
        Frames(1);
    }

    engine::GameObject* root = nullptr;
    Squad* squad = nullptr;
    BattleTrigger* battle = nullptr;
    std::vector<PlayerNavigation*> squadMen;
};

// The battle zone is a child of the root just like the men, so a size of three shows that children
// are filtered and not merely counted. Order matters too: the list follows the order of creation.
TEST_F(SquadTest, StartListsTheMenButNotTheZones) {
    ASSERT_EQ(squad->people.size(), 3u);
    for (size_t i = 0; i < squadMen.size(); ++i) {
        EXPECT_EQ(squad->people[i].Get(), &squadMen[i]->GetGameObject());
    }
}

// One row of the size table: the signal name as the journal spells it, the seconds from the touch
// to that signal, and whether the men run away or charge.
struct Outcome {
    Scale size;
    const char* answer;
    float delay;
    bool flee;

    // GoogleTest finds this by argument-dependent lookup and uses it in failure messages, giving
    // for example "Small giant: LevelFailed after 1 s" instead of raw bytes.
    friend void PrintTo(const Outcome& outcome, std::ostream* out) {
        *out << engine::EnumName(outcome.size) << " giant: " << outcome.answer << " after " << outcome.delay
             << " s";
    }
};

// Adds the parameter to the squad scene in a class of its own, so the plain SquadTest cases can
// stay unparameterized.
class SquadOutcomeTest : public SquadTest, public testing::WithParamInterface<Outcome> {};

// A man's capsule must not set anything off, and a second leg must not add a second answer. The
// touch time is taken beforehand so the delay can be measured from the journal.
TEST_P(SquadOutcomeTest, SmallGiantIsChargedAndLosesWhileBiggerOnesScareTheSquadOff) {
    const Outcome& c = GetParam();
    PlayerController::scale = c.size;
    const float touched = engine::Time::GameTime();
    battle->OnTriggerEnter(CapsuleOf(*squadMen[0]));
    battle->OnTriggerEnter(*leg);
    battle->OnTriggerEnter(*leg);
    Frames(1);
    for (PlayerNavigation* man : squadMen) {
        EXPECT_FALSE(AgentOf(*man).IsStopped()) << man->GetName();
        EXPECT_EQ(StateOf(*man), "Run");
        const Vector3 goal = AgentOf(*man).Destination();
        if (c.flee) {
            EXPECT_FLOAT_EQ(AgentOf(*man).Speed(), PlayerNavigation::FleeSpeed);
            // Fleeing leads away from the giant: 50 units on from the squad's z = 30 gives 80.
            EXPECT_NEAR(goal.z, 80.0f, 0.5f) << "50 ahead";
        } else {
            // The hit transform is at x = 1, so goals may spread from about 0 to 2, and z = 21
            // lies one unit past it.
            EXPECT_NEAR(goal.x, 1.0f, 1.0f + 1e-3f) << "around the giant";
            EXPECT_NEAR(goal.z, 21.0f, 0.1f);
        }
    }
    // Waits half a second beyond the expected delay, so a repeated answer within that time would
    // show in the journal.
    Seconds(c.delay + 0.5f);
    EXPECT_EQ(Names(), Strings{c.answer}) << "one answer, once";
    EXPECT_NEAR(TimeOf(c.answer) - touched, c.delay, 1.0f / 60.0f + 1e-3f);
}

// The last argument turns the size into the test's suffix. GoogleTest requires these names to be
// unique, so two rows of the same size would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(BySize, SquadOutcomeTest,
                         testing::Values(Outcome{Scale::Small, "LevelFailed", 1.0f, false},
                                         Outcome{Scale::Average, "Success", 4.0f, true},
                                         Outcome{Scale::Big, "Success", 4.0f, true}),
                         [](const auto& entry) { return std::string(engine::EnumName(entry.param.size)); });

// Men go in first and must leave the journal empty. Then the leg enters both zones twice, yet one
// start and one end are expected. "Hit" is the name of the object behind playerTransform.
TEST_F(SquadTest, StartAndEndZonesAnnounceTheSquadAndThePlayerOnce) {
    BattleStartTrigger* start = Create("Start", &root->GetTransform()).AddComponent<BattleStartTrigger>();
    BattleEndTrigger* end = Create("End", &root->GetTransform()).AddComponent<BattleEndTrigger>();
    start->squad = root;
    end->squad = root;
    start->OnTriggerEnter(CapsuleOf(*squadMen[0]));
    end->OnTriggerEnter(CapsuleOf(*squadMen[0]));
    EXPECT_TRUE(journal.empty()) << "men do not start or end a battle";
    for (int i = 0; i < 2; ++i) {
        start->OnTriggerEnter(*leg);
        end->OnTriggerEnter(*leg);
    }
    EXPECT_EQ(Names(), (Strings{"BattleStarted(Squad, Hit)", "BattleEnded(Squad, Hit)"}));
}

// Both walkers are turned around, so walking forward lowers z. Nothing may move in the menu, and
// fifty fixed steps after the level starts each has gone 5 units: 30 to 25 and 60 to 55.
TEST_F(SquadTest, SquadsAndEnemyGiantsWalkForwardOnlyWhileTheRunIsOn) {
    auto* controller = root->AddComponent<engine::CharacterController>();
    controller->SetCenter({0, 1.1f, 0});
    root->AddComponent<SquadMoving>()->controller = controller;
    engine::GameObject& enemy = Create("Enemy giant");
    enemy.GetTransform().SetPosition({-4, 0, 60});
    enemy.GetTransform().SetRotation(engine::math::Euler(0, 180, 0));
    auto* walker = enemy.AddComponent<GigantMoving>();
    walker->controller = enemy.AddComponent<engine::CharacterController>();
    walker->controller->SetCenter({0, 1.1f, 0});
    walker->animator = enemy.AddComponent<engine::Animator>();
    walker->animator->SetController(
        engine::AssetDatabase::Load<engine::AnimatorController>("animation/giant.asset.json"));

    // The fixture leaves the game running, so the menu state has to be set by hand before the
    // standstill can be checked.
    game->state = State::InMenu;
    FixedSteps(10);
    EXPECT_FLOAT_EQ(root->GetTransform().Position().z, 30.0f);
    EXPECT_FLOAT_EQ(enemy.GetTransform().Position().z, 60.0f);

    LevelStarted::Raise(0, 0, 1.0f);
    ASSERT_EQ(game->state, State::GameIsRunning);
    FixedSteps(50);
    EXPECT_NEAR(root->GetTransform().Position().z, 30.0f - 5.0f, 0.05f);
    EXPECT_NEAR(enemy.GetTransform().Position().z, 60.0f - 5.0f, 0.05f);
    EXPECT_EQ(walker->animator->CurrentStateName(), "Run");
    // The men are children of the root and move with it, though they have agents of their own.
    // Their tolerance is 0.3 where the root's is 0.05.
    for (PlayerNavigation* man : squadMen) {
        EXPECT_NEAR(man->GetTransform().Position().z, 25.0f, 0.3f) << man->GetName() << " is carried along";
    }
}

}  // namespace
