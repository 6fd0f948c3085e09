// A whole shipped level simulated headless with the autoplay bot, from the policy gate and the play
// button to the end of the level, against the game time it covers ("x_realtime": game seconds per
// wall second, on one core); and one fixed step of the crowd's navigation in a running level, per
// man of the crowd.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/headless_game.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/flow/game.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/giant/player_moving.h"

namespace {

constexpr double LevelSeconds = 120.0;

bool InPlay() {
    const Game* game = Game::Instance();
    return game != nullptr && game->state == State::GameIsRunning;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// x_realtime covers everything from the first frame (the spawn of the level, the policy gate and
// the play button) to the end of the level; spawn_ms is the first frame alone, where the level is
// instantiated and its navigation baked; play_x the frames in which the giant runs.
void BM_WholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double spawnSeconds = 0.0;
    double playGame = 0.0;
    double playWall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench_game::Boot(level)) {
            state.SkipWithError("the main scene did not load");
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench_game::Frame();
        spawnSeconds += Since(start);
        const double end = engine::Time::GameTimeAsDouble() + LevelSeconds;
        while (game::FinishedLevels() == 0 && engine::Time::GameTimeAsDouble() < end) {
            const bool playing = InPlay();
            const double before = engine::Time::GameTimeAsDouble();
            const auto frameStart = std::chrono::steady_clock::now();
            bench_game::Frame();
            if (playing) {
                playWall += Since(frameStart);
                playGame += engine::Time::GameTimeAsDouble() - before;
            }
        }
        wallSeconds += Since(start);
        gameSeconds += engine::Time::GameTimeAsDouble();
        const bool ended = game::FinishedLevels() > 0;
        state.PauseTiming();
        bench_game::Shutdown();
        state.ResumeTiming();
        if (!ended) {
            state.SkipWithError("the level did not end");
            break;
        }
    }
    const double runs = std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["game_s"] = gameSeconds / runs;
    state.counters["x_realtime"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    state.counters["spawn_ms"] = spawnSeconds * 1000.0 / runs;
    state.counters["play_x"] = playWall > 0.0 ? playGame / playWall : 0.0;
}

BENCHMARK(BM_WholeLevel)->DenseRange(0, 11)->Iterations(2)->Unit(benchmark::kMillisecond);

// The men of the crowd that walk on the mesh now.
int WalkingMen() {
    int count = 0;
    for (const engine::Ref<engine::GameObject>& man : Crowd::people) {
        const engine::NavMeshAgent* agent = man ? man->GetComponent<engine::NavMeshAgent>() : nullptr;
        count += agent != nullptr && agent->Enabled() ? 1 : 0;
    }
    return count;
}

// The fourth level, once the joining men have joined the crowd (18 men).
void BM_CrowdNavigationStepInALevel(benchmark::State& state) {
    if (!bench_game::Boot(3)) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    const bool joined = bench_game::RunUntil(
        [] {
            const engine::Transform* giant = PlayerMoving::movingTransform.Get();
            return giant != nullptr && giant->Position().z > 112.0f;
        },
        LevelSeconds);
    const int men = WalkingMen();
    if (!joined || men == 0) {
        state.SkipWithError("the crowd did not get going");
        bench_game::Shutdown();
        return;
    }
    for (auto _ : state) {
        engine::Navigation::Simulate(engine::Time::FixedStep);
    }
    state.counters["men"] = men;
    state.counters["per_man"] = benchmark::Counter(static_cast<double>(state.iterations()) * men,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    bench_game::Shutdown();
}

BENCHMARK(BM_CrowdNavigationStepInALevel)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
