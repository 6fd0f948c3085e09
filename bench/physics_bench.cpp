// Cost of one fixed physics step.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

using namespace engine;

constexpr float Step = 0.02f;

ShapeSettings BoxShape(Vector3 size, bool trigger = false) {
    ShapeSettings settings;
    settings.geometry.size = size;
    settings.isTrigger = trigger;
    return settings;
}

// 200 wall pieces released at once with impulses and torques, as a broken wall: the busiest
// moment of a level. The world is rebuilt every 150 steps (3 s of play) outside the timing.
struct BrokenWall {
    PhysicsWorld world;
    // Walls of 10 x 10 pieces, 30 m apart; a last wall may be partial.
    explicit BrokenWall(int pieces = 200) {
        world.CreateShape(BoxShape({60, 1, 400}), {{0, -0.5f, 0}});
        int draw = 0;
        for (int wall = 0; wall * 100 < pieces; ++wall) {
            for (int row = 0; row < 10 && draw < pieces; ++row) {
                for (int column = 0; column < 10 && draw < pieces; ++column) {
                    BodySettings body;
                    body.isKinematic = true;
                    const PhysicsBodyId piece = world.CreateBody(
                        body, {{static_cast<float>(column) - 4.5f, static_cast<float>(row) + 0.5f,
                                static_cast<float>(wall) * 30.0f}});
                    world.CreateShape(BoxShape({1, 1, 1}), piece, {});
                    world.SetKinematic(piece, false);
                    world.AddForce(piece, {float(draw % 10 - 5), 0, float(draw % 10 + 5)},
                                   ForceMode::Impulse);
                    world.AddTorque(piece, {float(draw % 20), float((draw * 7) % 20), float((draw * 3) % 20)},
                                    ForceMode::Impulse);
                    ++draw;
                }
            }
        }
    }
};

void BM_PhysicsStepBrokenWall200(benchmark::State& state) {
    std::unique_ptr<BrokenWall> scene;
    int steps = 0;
    for (auto _ : state) {
        if (steps % 150 == 0) {
            state.PauseTiming();
            scene = std::make_unique<BrokenWall>();
            state.ResumeTiming();
        }
        scene->world.Step(Step);
        ++steps;
    }
}
BENCHMARK(BM_PhysicsStepBrokenWall200)->Unit(benchmark::kMicrosecond);

// The same falling pieces by their number, for the cost's growth.
void BM_PhysicsStepFallingPieces(benchmark::State& state) {
    const int pieces = static_cast<int>(state.range(0));
    std::unique_ptr<BrokenWall> scene;
    int steps = 0;
    for (auto _ : state) {
        if (steps % 150 == 0) {
            state.PauseTiming();
            scene = std::make_unique<BrokenWall>(pieces);
            state.ResumeTiming();
        }
        scene->world.Step(Step);
        ++steps;
    }
    state.counters["time_per_body"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * pieces, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepFallingPieces)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A running level: 150 men on kinematic bodies with trigger capsules moved every step, 50 loose
// pieces, 60 static triggers along the track and a giant with legs, moved every step. The men's
// layer ignores itself, as the content sets it up.
void BM_PhysicsStepRunningLevel200(benchmark::State& state) {
    constexpr int MenLayer = 1;
    PhysicsWorld world;
    world.SetLayerCollision(MenLayer, MenLayer, false);
    world.CreateShape(BoxShape({14, 1, 400}), {{0, -0.5f, 200}});
    for (int i = 0; i < 60; ++i) {
        world.CreateShape(BoxShape({12, 4, 1}, true), {{0, 2, 5.0f + static_cast<float>(i) * 6.0f}});
    }
    std::vector<PhysicsBodyId> men;
    for (int i = 0; i < 150; ++i) {
        BodySettings body;
        body.isKinematic = true;
        const PhysicsBodyId man = world.CreateBody(body, {{float(i % 10) - 5, 1, float(i / 10)}});
        ShapeSettings capsule;
        capsule.geometry.type = ShapeType::Capsule;
        capsule.geometry.radius = 0.25f;
        capsule.geometry.height = 1.0f;
        capsule.isTrigger = true;
        capsule.layer = MenLayer;
        world.CreateShape(capsule, man, {});
        men.push_back(man);
    }
    for (int i = 0; i < 50; ++i) {
        const PhysicsBodyId piece = world.CreateBody({}, {{float(i % 5) - 2, 0.5f + float(i / 5), 100}});
        world.CreateShape(BoxShape({1, 1, 1}), piece, {});
    }
    BodySettings giantBody;
    giantBody.isKinematic = true;
    const PhysicsBodyId giant = world.CreateBody(giantBody, {{0, 0, 0}});
    world.CreateShape(BoxShape({1, 3, 1}), giant, {{-1, 1.5f, 0}});
    world.CreateShape(BoxShape({1, 3, 1}), giant, {{1, 1.5f, 0}});

    float z = 0.0f;
    for (auto _ : state) {
        z += 0.2f;
        if (z > 380.0f) {
            z = 0.0f;
        }
        for (size_t i = 0; i < men.size(); ++i) {
            world.SetBodyPose(men[i], {{float(i % 10) - 5, 1, z - 3.0f - float(i / 10) * 0.5f}});
        }
        world.SetBodyPose(giant, {{0, 0, z}});
        world.Step(Step);
        benchmark::DoNotOptimize(world.TriggerEnters().size());
    }
}
BENCHMARK(BM_PhysicsStepRunningLevel200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
