// The engine and game CPU cost of one frame in play: every frame of a shipped level headless (null
// renderer, the bot playing), from the level's start to its finish; the counters give the frame
// time percentiles in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/headless_game.h"
#include "bench/percentile.h"
#include "game/flow/game.h"

namespace {

constexpr double LevelSeconds = 120.0;

using bench::Percentile;

bool InPlay() {
    const Game* game = Game::Instance();
    return game != nullptr && game->state == State::GameIsRunning;
}

void BM_FrameInPlay(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench_game::Boot(static_cast<int>(state.range(0))) || !bench_game::RunUntil(InPlay, 20.0)) {
            state.SkipWithError("the level did not start");
            break;
        }
        state.ResumeTiming();
        const double end = engine::Time::GameTimeAsDouble() + LevelSeconds;
        while (InPlay() && engine::Time::GameTimeAsDouble() < end) {
            const auto start = std::chrono::steady_clock::now();
            bench_game::Frame();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        bench_game::Shutdown();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(times.size());
    state.counters["p50_ms"] = Percentile(times, 0.50);
    state.counters["p95_ms"] = Percentile(times, 0.95);
    state.counters["p99_ms"] = Percentile(times, 0.99);
}

// A plain level, a crowd level with joining men, pits and a board, and the longest level with a
// squad, an enemy giant and the crowd.
BENCHMARK(BM_FrameInPlay)->Arg(0)->Arg(3)->Arg(11)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
