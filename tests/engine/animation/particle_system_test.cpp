/*
 * Checks a particle system from emission to the billboards it hands to the renderer. Most tests
 * configure a system while it is idle, start it with Play or add particles directly with Emit,
 * step the headless scene by frames or seconds, and then count particles or read their age,
 * position and velocity. Lifetimes are mostly set longer than the run, so that the live count
 * equals the number emitted. The later tests cover camera frames, seeded repeats, what a system
 * does to its object when it finishes, and loading from a template.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/core/content_error.h"
#include "engine/core/random.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/frame_collector.h"
#include "engine/render/frame.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "tests/support/headless_scene.h"

namespace {

using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::Vector3;

// Equal min and max make the count exact. The first cycle comes at the given time and the others
// follow at the interval: time 0, three cycles and 0.1 give bursts at 0, 0.1 and 0.2 s.
ParticleBurst Burst(float time, float min, float max, int cycles = 1, float interval = 0.1f) {
    ParticleBurst burst;
    burst.time = time;
    burst.count = {min, max};
    burst.cycles = cycles;
    burst.interval = interval;
    return burst;
}

class ParticleSystemTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterAnimationTypes();
    }
    // A system that plays only when told: configure it, then Play.
    ParticleSystem& Make(const std::string& name = "Effect") {
        engine::GameObject& object = Create(name);
        // The object is inactive while the component is added, because a system plays on awake by
        // default and would start before that could be switched off. The rate is zeroed too, which
        // leaves bursts and Emit as the sources unless a test sets its own.
        object.SetActive(false);
        auto* system = object.AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->rateOverTime = 0.0f;
        object.SetActive(true);
        return *system;
    }
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimes) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        float seconds;
        int min;
        int max;
    };
    // The times sit clear of the bursts they test. The repeating case, for one, has fired 3 times
    // 4 = 12 by 0.2 s and is read at 0.35 s.
    const Case cases[] = {
        {"one burst at once", {Burst(0.0f, 25, 25)}, 1.0f / 60.0f, 25, 25},
        {"a count range", {Burst(0.0f, 5, 8)}, 0.1f, 5, 8},
        {"a later burst has not come yet", {Burst(0.5f, 10, 10)}, 0.4f, 0, 0},
        {"a later burst has come", {Burst(0.5f, 10, 10)}, 0.6f, 10, 10},
        {"repeats", {Burst(0.0f, 4, 4, 3, 0.1f)}, 0.35f, 12, 12},
        {"two bursts", {Burst(0.0f, 3, 3), Burst(0.2f, 7, 7)}, 0.3f, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = Make();
        system.looping = false;
        system.duration = 1.0f;
        system.startLifetime = {5.0f, 5.0f};
        system.bursts = c.bursts;
        system.Play();
        Seconds(c.seconds);
        EXPECT_GE(system.ParticleCount(), c.min);
        EXPECT_LE(system.ParticleCount(), c.max);
    }
}

TEST_F(ParticleSystemTest, RateEmissionSpreadsOverTime) {
    ParticleSystem& system = Make();
    system.rateOverTime = 30.0f;
    system.startLifetime = {5.0f, 5.0f};
    system.Play();
    Seconds(1.0f);
    // 30 per second for one second; the margin of one allows for a particle due right at the edge
    // of the last frame.
    EXPECT_NEAR(system.ParticleCount(), 30, 1);
    // Particles born within a frame have flown for different shares of it.
    const auto& particles = system.Particles();
    EXPECT_NE(particles[particles.size() - 1].age, particles[particles.size() - 2].age);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& system = Make();
    system.looping = false;
    system.startLifetime = {0.5f, 0.5f};
    system.bursts = {Burst(0.0f, 20, 20)};
    system.Play();
    Seconds(0.45f);
    EXPECT_EQ(system.ParticleCount(), 20);
    // Emission came at time zero, but the system still counts as playing while its particles live.
    EXPECT_TRUE(system.IsPlaying());
    Seconds(0.1f);
    EXPECT_EQ(system.ParticleCount(), 0);
    Seconds(1.0f);  // the one-shot duration is over too
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, GravityAndDragShapeTheFlight) {
    ParticleSystem& system = Make();
    system.simulationSpace = engine::ParticleSpace::World;
    system.startSpeed = {0.0f, 0.0f};
    system.startLifetime = {10.0f, 10.0f};
    system.gravity = 1.0f;
    system.Emit(1);
    Seconds(1.0f);
    const engine::Particle& p = system.Particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.05f);
    // Falling from rest for 1 s gives 4.905 units. Adding up steps of 1/60 s can miss that by
    // about 9.81 / 120 = 0.08, hence the wider margin here than for the velocity.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);

    ParticleSystem& slowed = Make("Slowed");
    slowed.startSpeed = {10.0f, 10.0f};
    slowed.coneAngle = 0.0f;
    slowed.startLifetime = {10.0f, 10.0f};
    slowed.drag = 2.0f;
    slowed.Emit(1);
    Seconds(1.0f);
    // Drag 2 for one second leaves a share of exp(-2), so 10 drops to about 1.35, and the limit
    // with its tenth of slack is about 1.49. The speed must shrink without turning round.
    EXPECT_LT(slowed.Particles().front().velocity.y, 10.0f * std::exp(-2.0f) * 1.1f);
    EXPECT_GT(slowed.Particles().front().velocity.y, 0.0f);
}

TEST_F(ParticleSystemTest, LoopingRepeatsTheDurationAndOneShotsEnd) {
    for (const bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "one-shot");
        ParticleSystem& system = Make();
        system.looping = looping;
        system.duration = 0.5f;
        system.startLifetime = {10.0f, 10.0f};
        system.bursts = {Burst(0.0f, 5, 5)};
        system.Play();
        // Stops just short of 2.0 s, where a fifth round would begin. Rounds start at 0, 0.5, 1.0
        // and 1.5 s, so looping gives 4 times 5 = 20. The one-shot has stopped emitting by now but
        // still plays, because its particles live for 10 s.
        Seconds(1.95f);
        EXPECT_EQ(system.ParticleCount(), looping ? 20 : 5);
        EXPECT_EQ(system.IsEmitting(), looping);
        EXPECT_TRUE(system.IsPlaying());
    }
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearOrStopClearRemoveParticles) {
    ParticleSystem& system = Make();
    system.rateOverTime = 60.0f;
    system.startLifetime = {1.0f, 1.0f};
    system.Play();
    Seconds(0.5f);
    const int alive = system.ParticleCount();
    ASSERT_GT(alive, 20);

    system.Stop();
    // After an explicit Stop the system no longer counts as playing, even though particles are
    // still in flight.
    EXPECT_FALSE(system.IsPlaying());
    // By now 1.2 s have passed since Play, so particles born in the first 0.2 s are past their 1 s
    // life and the later ones remain: roughly 18 of 30.
    Seconds(0.7f);
    EXPECT_LT(system.ParticleCount(), alive);
    EXPECT_GT(system.ParticleCount(), 0);  // they live out their lives
    Seconds(1.0f);
    EXPECT_EQ(system.ParticleCount(), 0);

    system.Play();
    Seconds(0.2f);
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Emit(3);
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartDelayAndPlayWhilePlaying) {
    // Built by hand, since Make turns off the play on awake that is under test here.
    engine::GameObject& object = Create("Confetti");
    object.SetActive(false);
    auto* system = object.AddComponent<ParticleSystem>();
    system->rateOverTime = 0.0f;
    system->looping = false;
    system->startDelay = 0.3f;
    system->startLifetime = {5.0f, 5.0f};
    system->bursts = {Burst(0.0f, 10, 10)};
    object.SetActive(true);  // plays on awake by default
    EXPECT_TRUE(system->IsPlaying());
    Seconds(0.25f);
    EXPECT_EQ(system->ParticleCount(), 0);
    Seconds(0.1f);
    EXPECT_EQ(system->ParticleCount(), 10);

    system->Play();  // still emitting: goes on as it is
    Seconds(0.1f);
    EXPECT_EQ(system->ParticleCount(), 10);
    Seconds(1.0f);
    system->Play();  // the one-shot ended: starts again, after its delay
    // The delay of 0.3 s runs again before the second burst. The first ten are about 1.8 s old by
    // then, well within their 5 s, so both bursts are counted.
    Seconds(0.35f);
    EXPECT_EQ(system->ParticleCount(), 20);
}

TEST_F(ParticleSystemTest, ShapesAndConesBoundWhereParticlesStartAndGo) {
    struct Case {
        const char* name;
        engine::ParticleShape shape;
        float cone;
    };
    for (const Case& c : {Case{"point, narrow cone", engine::ParticleShape::Point, 0.0f},
                          Case{"sphere, 30 degrees", engine::ParticleShape::Sphere, 30.0f},
                          Case{"box, every direction", engine::ParticleShape::Box, 180.0f}}) {
        SCOPED_TRACE(c.name);
        ParticleSystem& system = Make();
        system.shape = c.shape;
        system.radius = 2.0f;
        system.boxSize = {1.0f, 2.0f, 4.0f};
        system.coneAngle = c.cone;
        system.direction = {0.0f, 0.0f, 1.0f};
        system.startSpeed = {3.0f, 3.0f};
        // No frame runs after this, so the positions and velocities below are the ones the
        // particles were born with.
        system.Emit(300);
        float widest = 0.0f;
        bool behind = false;
        for (const engine::Particle& p : system.Particles()) {
            const Vector3 dir = glm::normalize(p.velocity);
            // Rounding can leave a unit vector's z slightly above 1, for which acos gives NaN; the
            // clamp prevents that.
            widest = std::max(widest, std::acos(std::clamp(dir.z, -1.0f, 1.0f)) * engine::math::Rad2Deg);
            behind = behind || dir.z < 0.0f;
            switch (c.shape) {
                case engine::ParticleShape::Point:
                    EXPECT_EQ(p.position, Vector3(0.0f));
                    break;
                case engine::ParticleShape::Sphere:
                    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
                    break;
                case engine::ParticleShape::Box:
                    // The box size is the full extent around the emitter, so a size of 1, 2, 4
                    // bounds the positions at 0.5, 1 and 2.
                    EXPECT_LE(std::abs(p.position.x), 0.5f + 1e-5f);
                    EXPECT_LE(std::abs(p.position.y), 1.0f + 1e-5f);
                    EXPECT_LE(std::abs(p.position.z), 2.0f + 1e-5f);
                    break;
            }
            EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-4f);
        }
        // The cone angle is measured from the axis to the edge, not from edge to edge: 30 allows
        // 30 degrees to either side, and 180 covers every direction, including backwards.
        EXPECT_LE(widest, c.cone + 0.05f);
        EXPECT_EQ(behind, c.cone >= 180.0f);
        if (c.cone > 0.0f) {
            EXPECT_GT(widest, c.cone * 0.8f);  // the cone is used, not just its axis
        }
    }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheSystem) {
    ParticleSystem& system = Make();
    system.maxParticles = 50;
    system.startLifetime = {10.0f, 10.0f};
    system.bursts = {Burst(0.0f, 80, 80)};
    system.rateOverTime = 100.0f;
    system.Play();
    Seconds(1.0f);
    // The burst of 80 already fills the system. With a lifetime of 10 s nothing dies to make room,
    // so the steady rate adds none.
    EXPECT_EQ(system.ParticleCount(), 50);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterAndWorldOnesStay) {
    for (const auto space : {engine::ParticleSpace::Local, engine::ParticleSpace::World}) {
        ParticleSystem& system = Make();
        system.simulationSpace = space;
        system.startSpeed = {0.0f, 0.0f};
        system.startLifetime = {5.0f, 5.0f};
        system.Emit(1);
        // The move comes after the emission, so the particle was born at the origin. Billboards
        // are in world space: a local particle is shown at 10 with its emitter, a world one stays
        // at 0.
        system.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        Frames(1);
        std::vector<engine::BillboardItem> billboards;
        system.AppendBillboards(billboards);
        ASSERT_EQ(billboards.size(), 1u);
        EXPECT_FLOAT_EQ(billboards[0].position.x, space == engine::ParticleSpace::Local ? 10.0f : 0.0f);
    }
}

TEST_F(ParticleSystemTest, BillboardsFollowColourAndSizeOverLifetime) {
    ParticleSystem& system = Make();
    system.startLifetime = {1.0f, 1.0f};
    system.startSpeed = {0.0f, 0.0f};
    system.startSize = {2.0f, 2.0f};
    system.startColors = {engine::Color(1.0f, 0.5f, 1.0f, 1.0f)};
    // The three colours are spread evenly over the life: white at birth, red halfway, transparent
    // blue at the end. They multiply the start colour, as the size curve multiplies the start
    // size, so at half life the size is 2 times 0.5 = 1.
    system.colorOverLifetime = {engine::Color(1, 1, 1, 1), engine::Color(1, 0, 0, 1),
                                engine::Color(0, 0, 1, 0)};
    system.sizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system.additive = true;
    system.Emit(1);
    std::vector<engine::BillboardItem> billboards;
    system.AppendBillboards(billboards);
    ASSERT_EQ(billboards.size(), 1u);
    EXPECT_EQ(billboards[0].color, engine::Color(1.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(billboards[0].size.x, 2.0f);
    EXPECT_TRUE(billboards[0].additive);

    Seconds(0.5f);  // the middle key: red, times the start colour
    // Billboards are appended to the list, so it has to be emptied before index 0 means the new
    // one.
    billboards.clear();
    system.AppendBillboards(billboards);
    EXPECT_NEAR(billboards[0].color.r, 1.0f, 0.05f);
    EXPECT_NEAR(billboards[0].color.g, 0.0f, 0.05f);
    EXPECT_NEAR(billboards[0].color.b, 0.0f, 0.05f);
    EXPECT_NEAR(billboards[0].size.y, 1.0f, 0.05f);

    // A disabled system shows nothing.
    billboards.clear();
    system.SetEnabled(false);
    ParticleSystem::AppendAllBillboards(billboards);
    EXPECT_TRUE(billboards.empty());
}

TEST_F(ParticleSystemTest, LiveParticlesJoinEveryCameraFrame) {
    engine::GameObject& eye = Create("Main Camera");
    auto* camera = eye.AddComponent<engine::Camera>();
    ParticleSystem& confetti = Make("Confetti");
    confetti.look = engine::ParticleLook::Square;
    confetti.startLifetime = {5.0f, 5.0f};
    confetti.Emit(7);
    ParticleSystem& hidden = Make("Hidden");
    hidden.startLifetime = {5.0f, 5.0f};
    hidden.Emit(5);
    hidden.GetGameObject().SetActive(false);

    engine::FrameDescription frame;
    engine::FrameCollector::Collect(*camera, frame);
    // Seven and not twelve: the five particles of the inactive object are alive but left out.
    ASSERT_EQ(frame.billboards.size(), 7u);
    EXPECT_NE(frame.billboards[0].texture, nullptr);  // squares, not soft puffs
}

TEST_F(ParticleSystemTest, ASeededRunRepeatsExactly) {
    const auto run = [&] {
        // The random numbers are shared, so both runs must start from the same seed and draw in
        // the same order for the exact comparisons below to hold.
        engine::Random::Seed(42);
        ParticleSystem& system = Make();
        system.shape = engine::ParticleShape::Sphere;
        system.coneAngle = 60.0f;
        system.startSpeed = {1.0f, 4.0f};
        system.startSize = {0.1f, 0.4f};
        system.startColors = {engine::Color(1, 0, 0), engine::Color(0, 1, 0), engine::Color(0, 0, 1)};
        system.rateOverTime = 40.0f;
        system.gravity = 0.5f;
        system.Play();
        Seconds(0.5f);
        std::vector<engine::BillboardItem> billboards;
        system.AppendBillboards(billboards);
        Destroy(system.GetGameObject());
        return billboards;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Without this, two runs that emitted nothing would count as equal.
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, second[i].position);
        EXPECT_EQ(first[i].color, second[i].color);
        EXPECT_EQ(first[i].size, second[i].size);
    }
}

TEST_F(ParticleSystemTest, AFinishedSystemCanDestroyOrHideItsObject) {
    for (const auto action : {engine::ParticleStopAction::Destroy, engine::ParticleStopAction::Disable}) {
        ParticleSystem& system = Make("Blood");
        system.looping = false;
        system.duration = 0.2f;
        system.startLifetime = {0.3f, 0.3f};
        system.bursts = {Burst(0.0f, 5, 5)};
        system.stopAction = action;
        // The system may be gone after the frames below, so the later checks go through this
        // reference, which turns false once the object is destroyed.
        engine::Ref<engine::GameObject> object(&system.GetGameObject());
        system.Play();
        Seconds(0.25f);
        ASSERT_TRUE(object);
        // At 0.25 s the duration of 0.2 s is over but the particles live until 0.3 s, so the stop
        // action must still wait. The next check, at 0.45 s, comes after both.
        EXPECT_TRUE(object->ActiveSelf());
        Seconds(0.2f);
        if (action == engine::ParticleStopAction::Destroy) {
            EXPECT_FALSE(object);
        } else {
            ASSERT_TRUE(object);
            EXPECT_FALSE(object->ActiveSelf());
        }
    }
}

TEST_F(ParticleSystemTest, ContentConfiguresEveryFieldAndRejectsBadBursts) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("sizeshift-particles-" + std::to_string(::getpid()));
    fs::create_directories(root);
    engine::AssetDatabase::UnloadAllForTesting();
    engine::AssetDatabase::SetContentRoot(root.string());
    std::ofstream(root / "confetti.template.json") << R"({"name": "Confetti", "components": [{
        "type": "ParticleSystem", "duration": 2, "looping": false, "playOnAwake": false, "startDelay": 0.1,
        "startLifetime": [1.5, 2.5], "startSpeed": [6, 9], "startSize": [0.1, 0.2], "startRotation": [0, 360],
        "angularVelocity": [-180, 180], "startColors": ["#FF3366", "#33CCFF"], "blendStartColors": true,
        "gravity": 0.6, "drag": 0.8, "rateOverTime": 0, "bursts": [40, {"time": 0.5, "count": [5, 9], "cycles": 2}],
        "shape": "Box", "radius": 0.2, "boxSize": [2, 0.1, 2], "direction": [0, 1, 0.2], "coneAngle": 35,
        "simulationSpace": "World", "maxParticles": 300, "colorOverLifetime": ["#FFFFFF", "#FFFFFF00"],
        "sizeOverLifetime": [[0, 1], [1, 0.2]], "additive": false, "stopAction": "Destroy"}]})";
    std::ofstream(root / "bad.template.json") << R"({"name": "Bad", "components": [{
        "type": "ParticleSystem", "bursts": [{"time": 0, "count": 3, "cycles": 0}]}]})";

    engine::GameObject& confetti =
        engine::Instantiate(*engine::AssetDatabase::Load<engine::Template>("confetti.template.json"));
    const auto* system = confetti.GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->bursts.size(), 2u);
    // A bare number in the list stands for a burst with that exact count, so 40 becomes the range
    // 40 to 40.
    EXPECT_EQ(system->bursts[0].count, engine::Vector2(40.0f));
    EXPECT_EQ(system->bursts[1].cycles, 2);
    EXPECT_EQ(system->shape, engine::ParticleShape::Box);
    EXPECT_EQ(system->simulationSpace, engine::ParticleSpace::World);
    EXPECT_EQ(system->stopAction, engine::ParticleStopAction::Destroy);
    EXPECT_EQ(system->startColors.size(), 2u);
    EXPECT_FALSE(system->IsPlaying());

    // Both the load and the building of the prototype are inside the try, so the error counts
    // whichever of the two raises it. The field is searched and not compared, as its path may
    // carry more than the burst's index.
    try {
        (void)engine::AssetDatabase::Load<engine::Template>("bad.template.json")->Prototype();
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(error.Field().find("bursts[0]"), std::string::npos) << error.what();
        EXPECT_NE(error.Problem().find("cycles"), std::string::npos)
            << error.what() << " / " << error.Problem();
    }
    engine::AssetDatabase::UnloadAllForTesting();
    fs::remove_all(root);
}

}  // namespace
