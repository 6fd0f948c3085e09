/*
 * Plays the controllers and effects from the source tree's content directory and checks that they
 * behave as expected over time. Characters get a list of triggers and waits and must be in the
 * named state after each step, scenery must move on a trigger and settle back, and effects must
 * emit at once and fade before their particles die. The times are tied to the clips and settings
 * in the content, so a change there can call for new numbers here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/render/frame.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "tests/support/headless_scene.h"

// The controllers and effects written for the game's content, checked against what the game
// asks of them.
namespace {

class PresetsTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterAnimationTypes();
        engine::AssetDatabase::UnloadAllForTesting();
        // The root is the real content and not a temporary copy, so these tests read the files in
        // place and must not write to it.
        engine::AssetDatabase::SetContentRoot(std::string(SIZESHIFT_SOURCE_DIR) +
                                              "/content");
    }
    void TearDown() override {
        HeadlessScene::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
    }
    engine::Animator& Character(const std::string& controller) {
        auto* animator = Create("Character").AddComponent<engine::Animator>();
        animator->SetController(engine::AssetDatabase::Load<engine::AnimatorController>(controller));
        return *animator;
    }
};

TEST_F(PresetsTest, CharacterControllersAnswerEveryTriggerOfTheGame) {
    // Steps build on one another: the same animator goes through the whole list, and each wait
    // starts where the previous step ended.
    struct Step {
        const char* trigger;  // null: just wait
        float seconds;
        const char* expected;
    };
    struct Case {
        const char* name;
        const char* controller;
        std::vector<Step> steps;
    };
    // Some waits bracket the end of a clip. The climb must still be running 2.6 s after its
    // trigger and be back in Run 0.4 s later, so it has to end between 2.6 and 3.0 s.
    const Case cases[] = {
        {"giant runs at the start",
         "animation/giant.asset.json",
         {{nullptr, 0.1f, "Idle"}, {"isRun", 0.1f, "Run"}}},
        {"giant dies at a wall and revives",
         "animation/giant.asset.json",
         {{"isRun", 0.5f, "Run"},
          {"isDeath", 1.0f, "Death"},
          {"isRevive", 0.5f, "Revive"},
          {nullptr, 1.2f, "Idle"}}},
        {"giant falls off a bridge and revives",
         "animation/giant.asset.json",
         {{"isRun", 0.5f, "Run"}, {"isFall", 1.0f, "Fall"}, {"isRevive", 0.2f, "Revive"}}},
        {"giant climbs a wall, then runs on",
         "animation/giant.asset.json",
         {{"isRun", 0.5f, "Run"}, {"isClimbing", 2.6f, "Climb"}, {nullptr, 0.4f, "Run"}}},
        {"giant dances after a win",
         "animation/giant.asset.json",
         {{"isRun", 0.5f, "Run"}, {"isDance", 0.5f, "Dance"}}},
        {"a revive without a death or fall does nothing",
         "animation/giant.asset.json",
         {{"isRun", 0.5f, "Run"}, {"isRevive", 0.5f, "Run"}}},
        {"a ragdoll switch idles the giant",
         "animation/giant.asset.json",
         {{"isRun", 0.5f, "Run"}, {"isIdle", 0.5f, "Idle"}}},
        {"men charge, flee and stop",
         "animation/man.asset.json",
         {{"isRun", 0.3f, "Run"}, {"isRun", 3.0f, "Run"}, {"isIdle", 0.5f, "Idle"}, {nullptr, 1.0f, "Idle"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Animator& animator = Character(c.controller);
        for (const Step& step : c.steps) {
            if (step.trigger != nullptr) {
                animator.SetTrigger(step.trigger);
            }
            Seconds(step.seconds);
            EXPECT_TRUE(animator.IsInState(step.expected))
                << "after " << (step.trigger ? step.trigger : "waiting") << ": "
                << animator.CurrentStateName();
        }
        Destroy(animator.GetGameObject());
        Frames(1);
    }
}

TEST_F(PresetsTest, SceneryAnswersEveryContactAndComesBackToRest) {
    for (const char* path : {"animation/scenery_swing.asset.json", "animation/scenery_bounce.asset.json"}) {
        SCOPED_TRACE(path);
        engine::Animator& scenery = Character(path);
        Seconds(0.5f);
        // Taken half a second in, as the position to compare with both during the contacts and
        // after them.
        const engine::Vector3 rest = scenery.GetTransform().LocalPosition();
        // The contacts come 0.15 s apart, so the controller must answer again in quick succession.
        // The trigger has to be used up each time and the object has to be visibly off its rest
        // position.
        for (int contact = 0; contact < 3; ++contact) {
            scenery.SetTrigger("isAction");
            Seconds(0.15f);
            EXPECT_FALSE(scenery.IsTriggerSet("isAction"));
            EXPECT_GT(glm::length(scenery.GetTransform().LocalPosition() - rest), 0.02f);
        }
        Seconds(2.0f);
        EXPECT_LT(glm::length(scenery.GetTransform().LocalPosition() - rest), 1e-3f);
        Destroy(scenery.GetGameObject());
        Frames(1);
    }
}

TEST_F(PresetsTest, EffectsBurstAtOnceFadeOutAndOneShotsEnd) {
    struct Case {
        const char* name;
        bool oneShot;
    };
    for (const Case c :
         {Case{"confetti", true}, Case{"puff", true}, Case{"puff_sour", true}, Case{"sparkle", true},
          Case{"blood", true}, Case{"firework", true}, Case{"dust", false}}) {
        SCOPED_TRACE(c.name);
        auto* effect = engine::AssetDatabase::Load<engine::Template>(std::string("effects/") + c.name +
                                                                     ".template.json");
        // An effect may destroy its own object when it finishes, so the object is held by a
        // reference that can be tested before the component pointer is used.
        engine::Ref<engine::GameObject> object(
            &engine::Instantiate(*effect, engine::Vector3(0, 1, 0), engine::math::Identity()));
        auto* system = object->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        system->Play();
        Seconds(0.1f);
        EXPECT_GT(system->ParticleCount(), 0);

        // A particle at the end of its life is faint, so none vanishes with a pop.
        float strongestAtDeath = 0.0f;
        std::vector<engine::BillboardItem> billboards;
        // Up to 360 frames, which is 6 s, or fewer if the effect removes its object first.
        for (int frame = 0; frame < 6 * 60 && object; ++frame) {
            Frames(1);
            if (!object) {
                break;
            }
            billboards.clear();
            system->AppendBillboards(billboards);
            for (size_t i = 0; i < billboards.size(); ++i) {
                // This pairs billboard and particle by index, so it relies on the system appending
                // one billboard per particle in the same order.
                const engine::Particle& p = system->Particles()[i];
                // The last 3% of a 1 s life is 0.03 s, nearly two frames, so a particle of that
                // age is seen at least once before it goes. Much shorter lives could slip between
                // frames.
                if (p.age > p.lifetime * 0.97f) {
                    strongestAtDeath = std::max(strongestAtDeath, billboards[i].color.a);
                }
            }
        }
        EXPECT_LT(strongestAtDeath, 0.1f);
        if (c.oneShot) {
            // The order matters: the component is read only if the object still exists. A one-shot
            // passes by having removed itself or by having nothing left to show.
            EXPECT_TRUE(!object || (!system->IsPlaying() && system->ParticleCount() == 0));
        } else {
            EXPECT_TRUE(system->IsPlaying());
        }
        if (object) {
            Destroy(*object);
        }
        Frames(1);
    }
}

}  // namespace
