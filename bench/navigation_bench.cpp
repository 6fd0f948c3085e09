// Cost of baking a level's navigation mesh and of one fixed step of the crowd.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh.h"

namespace {

using namespace engine;

constexpr float StepLength = 0.02f;

struct Soup {
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    void Box(Vector3 center, Vector3 size) {
        const int base = static_cast<int>(vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            vertices.push_back(center + Vector3((corner & 1 ? 0.5f : -0.5f) * size.x,
                                                (corner & 2 ? 0.5f : -0.5f) * size.y,
                                                (corner & 4 ? 0.5f : -0.5f) * size.z));
        }
        const int faces[] = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1,
                             4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
        for (int index : faces) {
            indices.push_back(base + index);
        }
    }
};

// A level: track pieces 14 wide and 20 long, with gaps between them or not, and blocks on them
// from the third piece on (the first two are where the crowd starts).
Soup Level(float length, float gap) {
    Soup soup;
    int piece = 0;
    for (float z = 0.0f; z < length; z += 20.0f + gap, ++piece) {
        soup.Box({0, -0.5f, z + 10}, {14, 1, 20});
        if (piece >= 2) {
            soup.Box({-4, 0.5f, z + 12}, {2, 1, 2});
            soup.Box({3, 0.2f, z + 18}, {4, 0.4f, 1});
        }
    }
    return soup;
}

void BM_NavMeshBakeLevel(benchmark::State& state) {
    const Soup level = Level(static_cast<float>(state.range(0)), 5.0f);
    NavMeshBuildSettings settings;
    settings.tileSize = static_cast<float>(state.range(1));
    for (auto _ : state) {
        NavMesh mesh;
        const NavMeshBakeReport report = mesh.Bake(level.vertices, level.indices, settings);
        if (!report.ok) {
            state.SkipWithError(report.error.c_str());
            break;
        }
        state.counters["polygons"] = report.polygons;
    }
}
BENCHMARK(BM_NavMeshBakeLevel)
    ->ArgNames({"length", "tile"})
    ->Args({300, 0})
    ->Args({500, 0})
    ->Args({500, 32})
    ->Args({800, 0})
    ->Unit(benchmark::kMillisecond);

// Two ways a crowd of men moves. Chasing: every man runs after the crowd's centre, which moves
// ahead at run speed, and is re-aimed at it every third step (0.06 s), as the regroup routine
// does: the worst case. Carried: the men stand (stopped agents) and are carried along with the
// crowd's root, which moves their objects each step, and every 2 s they regroup for 0.7 s: what
// a run mostly looks like. Timing starts after 5 s and covers the same 10 s for every case.
enum class Motion { Chasing, Carried };

struct RunningCrowd {
    RunningCrowd(int count, AvoidanceQuality quality, float focusRadius, Motion motion)
        : crowd(mesh, count), focusRadius(focusRadius), motion(motion) {
        const Soup level = Level(600, 0.0f);
        (void)mesh.Bake(level.vertices, level.indices);
        NavAgentSettings settings;
        settings.speed = 7.0f;
        settings.acceleration = 20.0f;
        settings.stoppingDistance = 0.5f;
        settings.quality = quality;
        for (int i = 0; i < count; ++i) {
            men.push_back(
                crowd.AddAgent({-6.0f + float(i % 24) * 0.5f, 0, 2.0f + float(i / 24) * 0.5f}, settings));
        }
        for (int i = 0; i < 250; ++i) {
            Step();
        }
    }

    void Step() {
        const Vector3 move(0, 0, 5.0f * StepLength);
        center += move;
        crowd.SetFocus(center, focusRadius);
        const int cycle = step % 100;
        const bool regrouping = motion == Motion::Chasing || cycle < 35;
        if (motion == Motion::Carried) {
            for (NavAgentId man : men) {
                crowd.SetPosition(man, crowd.Position(man) + move);
                crowd.SetStopped(man, !regrouping);
            }
        }
        if (regrouping && step % 3 == 0) {
            for (NavAgentId man : men) {
                crowd.SetDestination(man, center);
            }
        }
        crowd.Update(StepLength);
        ++step;
    }

    NavMesh mesh;
    Crowd crowd;
    std::vector<NavAgentId> men;
    Vector3 center{0, 0, 30};
    float focusRadius;
    Motion motion;
    int step = 0;
};

void BM_CrowdStep(benchmark::State& state) {
    RunningCrowd running(static_cast<int>(state.range(0)), static_cast<AvoidanceQuality>(state.range(1)),
                         static_cast<float>(state.range(2)), static_cast<Motion>(state.range(3)));
    for (auto _ : state) {
        running.Step();
    }
    state.counters["agents"] = static_cast<double>(state.range(0));
}

constexpr int Low = static_cast<int>(AvoidanceQuality::Low);
constexpr int Medium = static_cast<int>(AvoidanceQuality::Medium);
constexpr int Chasing = static_cast<int>(Motion::Chasing);
constexpr int Carried = static_cast<int>(Motion::Carried);

// Thirty men are a player's crowd at its largest; the crowds of hundreds show how the step scales.
BENCHMARK(BM_CrowdStep)
    ->ArgNames({"agents", "quality", "focus", "carried"})
    ->Args({10, Medium, 0, Chasing})
    ->Args({30, Medium, 0, Chasing})
    ->Args({100, Medium, 0, Chasing})
    ->Args({10, Low, 0, Chasing})
    ->Args({100, Low, 0, Chasing})
    ->Args({500, Low, 0, Chasing})
    ->Args({1000, Low, 0, Chasing})
    ->Args({1000, Low, 10, Chasing})
    ->Args({1000, Medium, 10, Chasing})
    ->Args({100, Low, 0, Carried})
    ->Args({500, Low, 0, Carried})
    ->Args({1000, Low, 0, Carried})
    ->Args({1000, Medium, 10, Carried})
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
