/*
 * Checks how the giant's AnimationController answers signals from the hub and the event bus: which
 * animator trigger it sets, which AnimState it holds and whether the explosion emits. The two
 * table tests raise a signal and read the triggers at once, with no frame run in between, so they
 * look at the controller alone. The road test lets frames pass so that the loaded graph acts on
 * the triggers, and the last test ties the trigger names to the giant's asset files.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/scene/assets.h"
#include "game/core/events/level_events.h"
#include "game/gameplay/giant/animation_controller.h"
#include "game/gameplay/giant/player_controller.h"
#include "tests/game/gameplay/giant_fixture.h"

namespace {

// SetTrigger polls just these names, so a trigger the controller learns to set must be added here
// or the tests won't notice it.
const char* const Triggers[] = {"isRun",   "isIdle",     "isDeath",  "isFall",
                                "isDance", "isClimbing", "isRevive", "isAction"};

// The giant's controller on its model's animator, with the shipped giant graph.
class AnimationTest : public GiantScene {
protected:
    void SetUp() override {
        GiantScene::SetUp();
        engine::GameObject& root = Create("Giant");
        controller = root.AddComponent<AnimationController>();
        engine::GameObject& model = Create("Medium", &root.GetTransform());
        animator = model.AddComponent<engine::Animator>();
        animator->SetController(
            engine::AssetDatabase::Load<engine::AnimatorController>("animation/giant.asset.json"));
        explosion = Create("Explosion", &root.GetTransform()).AddComponent<engine::ParticleSystem>();
        explosion->playOnAwake = false;
        explosion->looping = false;
        controller->animator = animator;
        controller->explosion = explosion;
    }

    // The one trigger left set by a reaction, or "" for none; clears them for the next check.
    std::string SetTrigger() {
        // Several set triggers are joined in the order of the table, so a reaction that sets both
        // isRun and isDeath gives "isRun,isDeath" and fails a comparison with either name alone.
        std::string found;
        for (const char* name : Triggers) {
            if (animator->IsTriggerSet(name)) {
                found += found.empty() ? name : std::string(",") + name;
                animator->ResetTrigger(name);
            }
        }
        return found;
    }

    AnimationController* controller = nullptr;
    engine::Animator* animator = nullptr;
    engine::ParticleSystem* explosion = nullptr;
};

TEST_F(AnimationTest, EachSignalSetsItsTriggerAndState) {
    struct Case {
        const char* name;
        std::function<void(Events&)> raise;
        Scale size;
        const char* trigger;
        AnimState state;
        bool explodes;
    };
    // In the win, climb, average updraft and small updraft rows the expected death is the value
    // the loop puts there beforehand: the controller must leave the state alone. Level start
    // ignores the hub argument because it goes through its own event.
    const std::vector<Case> cases = {
        {"level start", [](Events&) { LevelStarted::Raise(0, 0, 1.0f); }, Scale::Average, "isRun",
         AnimState::run, false},
        {"win", [](Events& h) { h.LevelWin(); }, Scale::Average, "isDance", AnimState::death, false},
        {"bridge", [](Events& h) { h.BridgeDestroyed(); }, Scale::Big, "isFall", AnimState::fall, false},
        {"big in updraft", [](Events& h) { h.AirFunTop(); }, Scale::Big, "isFall", AnimState::fall, false},
        {"average in updraft", [](Events& h) { h.AirFunTop(); }, Scale::Average, "", AnimState::death, false},
        {"small in updraft", [](Events& h) { h.AirFunTop(); }, Scale::Small, "", AnimState::death, false},
        {"wall", [](Events& h) { h.WallHitting(); }, Scale::Average, "isDeath", AnimState::death, true},
        {"mouse hole", [](Events& h) { h.MouseHole(); }, Scale::Small, "isDeath", AnimState::death, true},
        {"climb", [](Events& h) { h.Climbing(); }, Scale::Big, "isClimbing", AnimState::death, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start every case from a death, so that a state left alone shows.
        controller->state = AnimState::death;
        // The wall and mouse hole rows start the explosion; without this stop the climb row, which
        // expects none, could see it still emitting.
        explosion->Stop(true);
        PlayerController::scale = c.size;
        c.raise(*hub);
        EXPECT_EQ(SetTrigger(), c.trigger);
        EXPECT_EQ(controller->state, c.state);
        EXPECT_EQ(explosion->IsEmitting(), c.explodes);
    }
}

TEST_F(AnimationTest, AReviveAnimatesOnlyAfterADeathOrAFall) {
    struct Case {
        AnimState state;
        const char* trigger;
    };
    for (const Case c : {Case{AnimState::death, "isRevive"}, Case{AnimState::fall, "isRevive"},
                         Case{AnimState::run, ""}, Case{AnimState::idle, ""}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        controller->state = c.state;
        // Switched off first, so that an enabled animator afterwards comes from the revive; for
        // run and idle it must stay off.
        animator->SetEnabled(false);
        ReviveUsed::Raise();
        EXPECT_EQ(SetTrigger(), c.trigger);
        EXPECT_EQ(animator->Enabled(), std::string(c.trigger) == "isRevive")
            << "the revive enables the animator";
    }
}

TEST_F(AnimationTest, TheGraphPlaysTheRoadOfALevel) {
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    LevelStarted::Raise(0, 0, 1.0f);
    // A trigger moves the graph only when the animator updates, so frames have to pass before the
    // state name is read.
    Frames(20);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    hub->WallHitting();
    Frames(20);
    EXPECT_EQ(animator->CurrentStateName(), "Death");
    ReviveUsed::Raise();
    Frames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Revive");
    LevelStarted::Raise(0, 0, 1.0f);
    Frames(20);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    hub->LevelWin();
    Frames(20);
    EXPECT_EQ(animator->CurrentStateName(), "Dance");
}

TEST_F(AnimationTest, TheShippedGiantGraphsKnowEveryTriggerTheGiantReceives) {
    for (const std::string& path : engine::AssetDatabase::ListFiles("animation", ".asset.json")) {
        // find gives 0 only for a path that begins with the prefix; a match further in, or no
        // match at all, is skipped.
        if (path.find("animation/giant") != 0) {
            continue;
        }
        SCOPED_TRACE(path);
        const auto* graph = engine::AssetDatabase::Load<engine::AnimatorController>(path);
        // An assertion rather than an expectation, so an invalid graph ends the test before its
        // parameters are looked up.
        ASSERT_TRUE(graph->Valid());
        for (const char* name :
             {"isRun", "isIdle", "isDeath", "isFall", "isDance", "isClimbing", "isRevive"}) {
            EXPECT_GE(graph->FindParameter(name, engine::AnimatorController::ParameterKind::Trigger), 0)
                << name;
        }
    }
}

}  // namespace
