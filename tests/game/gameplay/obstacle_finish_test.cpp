// The finish line: the win camera at once and the win half a second later, confetti, 6 to 15
// firework bursts between 0.2 and 0.5 s apart over about 3 s, normal speed again, and a new
// spawn that stops the fireworks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/core/random.h"
#include "game/gameplay/obstacles/finish.h"
#include "tests/game/gameplay/obstacle_fixture.h"

namespace {

// Places one Finish at z 300 with a stopped confetti system as its child. The tests touch it, let
// time run and read the bursts and signals back from the journal.
class FinishTest : public ObstacleScene {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        engine::RegisterAnimationTypes();
        finish = &Place<Finish>("Finish", engine::Vector3(0.0f, 0.0f, 300.0f));
        confetti = Create("Confetti", &finish->GetTransform()).AddComponent<engine::ParticleSystem>();
        confetti->looping = false;
        // Stopped and not looping, so a playing state seen later can only come from the finish.
        confetti->Stop(true);
        finish->confetty = confetti;
        // One step lets the finish start before a test touches it.
        FixedSteps(1);
    }

    // Each burst asks for the TransformCloud feedback, so those entries stand for the bursts, in
    // seconds since the last Touch.
    [[nodiscard]] std::vector<float> BurstTimes() const {
        std::vector<float> times;
        for (const Entry& entry : journal) {
            if (entry.what == "feedback TransformCloud") {
                times.push_back(entry.at);
            }
        }
        return times;
    }

    Finish* finish = nullptr;
    engine::ParticleSystem* confetti = nullptr;
};

TEST_F(FinishTest, WinCameraAtOnceWinHalfASecondLaterAndConfetti) {
    // Set off normal speed first, so that the return to 1 can be seen.
    engine::Time::SetTimeScale(0.8f);
    Touch(*finish);

    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(confetti->IsPlaying());
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0].what, "CameraWin");
    EXPECT_EQ(journal[1].what, "feedback TransformCloud");
    EXPECT_EQ(CountOf("LevelWin"), 0);

    // The two waits bracket the half second: no win at 0.48 s, one at 0.52 s.
    Seconds(0.48f, engine::Time::FixedStep);
    EXPECT_EQ(CountOf("LevelWin"), 0);
    Seconds(0.04f, engine::Time::FixedStep);
    EXPECT_EQ(CountOf("LevelWin"), 1);

    // A second contact must start neither the camera nor the win again.
    Touch(*finish);
    Seconds(5.0f, engine::Time::FixedStep);
    EXPECT_EQ(CountOf("CameraWin"), 1);
    EXPECT_EQ(CountOf("LevelWin"), 1);
}

TEST_F(FinishTest, FireworksBurstSixToFifteenTimesOverAboutThreeSeconds) {
    // Short frames, so that a wait ends within a few milliseconds of its time.
    constexpr float Frame = 0.004f;
    int fewest = 100;
    int most = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Clearing the flag arms the same finish again, and the seed makes each of the 60 runs
        // repeatable.
        finish->isWin = false;
        journal.clear();
        engine::Random::Seed(seed);
        Touch(*finish);
        // Long enough for the whole show: 15 bursts are allowed up to 3 + 15 × 0.004 = 3.06 s, so
        // none spills into the next seed's journal.
        Seconds(3.6f, Frame);

        const std::vector<float> times = BurstTimes();
        // The bounds follow from the waits. At 0.5 s each, bursts fall at 0, 0.5 and so on to 2.5,
        // which is 6; at 0.2 s each they run from 0 to 2.8, which is 15.
        ASSERT_GE(times.size(), 6u);
        ASSERT_LE(times.size(), 15u);
        EXPECT_EQ(times.front(), 0.0f);
        for (size_t i = 1; i < times.size(); ++i) {
            const float gap = times[i] - times[i - 1];
            // A wait ends on a frame, so a gap may be off by one frame either way.
            EXPECT_GE(gap, 0.2f - Frame);
            EXPECT_LE(gap, 0.5f + Frame);
        }
        // Every burst but the first follows waits that add up to less than 3 s.
        EXPECT_LT(times.back(), 3.0f + Frame * static_cast<float>(times.size()));
        fewest = std::min(fewest, static_cast<int>(times.size()));
        most = std::max(most, static_cast<int>(times.size()));
    }
    EXPECT_LT(fewest, most) << "the count is drawn, not fixed";
}

TEST_F(FinishTest, NewSpawnStopsTheFireworks) {
    Touch(*finish);
    // The second burst is due by 0.5 s, so at least two have come by now, and the win has been
    // announced too.
    Seconds(0.6f, engine::Time::FixedStep);
    const int before = CountOf("feedback TransformCloud");
    ASSERT_GE(before, 2);

    hub->LevelSpawned(nullptr);
    // Reaches 3.6 s after the contact, past the time the remaining bursts would have needed.
    Seconds(3.0f, engine::Time::FixedStep);

    EXPECT_EQ(CountOf("feedback TransformCloud"), before);
    EXPECT_EQ(CountOf("LevelWin"), 1);
}

TEST_F(FinishTest, FireworkEffectsTakeTurns) {
    std::vector<engine::ParticleSystem*> effects;
    for (int i = 0; i < 2; ++i) {
        engine::ParticleSystem* effect = Create("Firework " + std::to_string(i), &finish->GetTransform())
                                             .AddComponent<engine::ParticleSystem>();
        effect->looping = false;
        // Ten seconds keeps a started effect playing until the last check.
        effect->duration = 10.0f;
        effect->Stop(true);
        finish->fireworks.emplace_back(effect);
        effects.push_back(effect);
    }
    Touch(*finish);
    EXPECT_TRUE(effects[0]->IsPlaying());
    EXPECT_FALSE(effects[1]->IsPlaying());
    // The second burst comes 0.2 to 0.5 s later.
    Seconds(0.18f, engine::Time::FixedStep);
    EXPECT_FALSE(effects[1]->IsPlaying());
    // Now at 0.52 s, past the longest possible first wait.
    Seconds(0.34f, engine::Time::FixedStep);
    EXPECT_TRUE(effects[1]->IsPlaying());
}

}  // namespace
