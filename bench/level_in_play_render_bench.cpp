// A shipped level in play drawn by the real GLES renderer at 540 x 960, offscreen (SDL's offscreen
// driver, Mesa's software rasteriser here), the bot playing: the whole frame as sizeshift runs it
// (events, simulation, rendering, swap), finished on the GPU, from the level's start to its finish,
// with the shipped post-processing on and off. The counters give the frame time percentiles in
// milliseconds and, per frame, the share of the simulation (input to late update), of the render
// systems (scene walk and GL calls) and of the end of the frame with the swap and the GPU finish,
// and the draw calls and render passes of a frame on average.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/headless_game.h"
#include "bench/offscreen_context.h"
#include "bench/percentile.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "game/flow/game.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double LevelSeconds = 120.0;

using Context = bench::OffscreenContext;

Context& GetContext() {
    static Context context = [] {
        Context c = bench::OpenOffscreen("level render bench", 540, 960);
        if (c.renderer != nullptr) {
            engine::Renderer::SetActive(c.renderer.get());
        }
        return c;
    }();
    return context;
}

using bench::Percentile;

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) {
        sum += v;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

bool InPlay() {
    const Game* game = Game::Instance();
    return game != nullptr && game->state == State::GameIsRunning;
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Marks where the render systems and the end of the frame begin, before any other system of
// those phases runs.
struct PhaseMarks {
    Clock::time_point render;
    Clock::time_point endOfFrame;

    void Install() {
        Remove();
        engine::Frame::AddSystem(
            engine::FramePhase::Render, "BenchRenderMark", [this] { render = Clock::now(); }, INT_MIN);
        engine::Frame::AddSystem(
            engine::FramePhase::EndOfFrame, "BenchEndMark", [this] { endOfFrame = Clock::now(); }, INT_MIN);
    }
    static void Remove() {
        engine::Frame::RemoveSystem("BenchRenderMark");
        engine::Frame::RemoveSystem("BenchEndMark");
    }
};

void BM_LevelInPlayRendered(benchmark::State& state) {
    Context& context = GetContext();
    if (context.renderer == nullptr) {
        state.SkipWithError(("no GLES context: " + context.error).c_str());
        return;
    }
    const bool post = state.range(1) != 0;
    setenv("SIZESHIFT_POSTPROCESSING", post ? "on" : "off", 1);
    engine::Window& window = *context.window;
    engine::Renderer& renderer = *context.renderer;
    std::vector<double> frames;
    std::vector<double> simulation;
    std::vector<double> rendering;
    std::vector<double> finishing;
    double drawCalls = 0.0;
    double passes = 0.0;
    PhaseMarks marks;
    auto frame = [&] {
        engine::Input::BeginFrame();
        window.PumpEvents();
        renderer.SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
        engine::Frame::Run(bench_game::FrameDelta);
        window.SwapBuffers();
        glFinish();
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (!bench_game::Boot(static_cast<int>(state.range(0)), false)) {
            state.SkipWithError("the level did not start");
            break;
        }
        marks.Install();
        const double startBy = engine::Time::GameTimeAsDouble() + 20.0;
        while (!InPlay() && engine::Time::GameTimeAsDouble() < startBy) {
            frame();
        }
        if (!InPlay()) {
            state.SkipWithError("the level did not start");
            break;
        }
        state.SetLabel(std::to_string(renderer.ScreenWidth()) + "x" +
                       std::to_string(renderer.ScreenHeight()) + (post ? " post on" : " post off"));
        state.ResumeTiming();
        const double end = engine::Time::GameTimeAsDouble() + LevelSeconds;
        while (InPlay() && engine::Time::GameTimeAsDouble() < end) {
            renderer.ResetStats();
            const auto start = Clock::now();
            frame();
            const auto done = Clock::now();
            drawCalls += renderer.Stats().drawCalls;
            passes += renderer.Stats().passes;
            frames.push_back(Milliseconds(start, done));
            simulation.push_back(Milliseconds(start, marks.render));
            rendering.push_back(Milliseconds(marks.render, marks.endOfFrame));
            finishing.push_back(Milliseconds(marks.endOfFrame, done));
        }
        state.PauseTiming();
        PhaseMarks::Remove();
        bench_game::Shutdown();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    const double frameCount = std::max<double>(1.0, static_cast<double>(frames.size()));
    state.counters["draws_per_frame"] = drawCalls / frameCount;
    state.counters["passes_per_frame"] = passes / frameCount;
    state.counters["p50_ms"] = Percentile(frames, 0.50);
    state.counters["p95_ms"] = Percentile(frames, 0.95);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["max_ms"] = frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
    // The heaviest frame, split as the means are.
    if (!frames.empty()) {
        const size_t heaviest = static_cast<size_t>(std::max_element(frames.begin(), frames.end()) - frames.begin());
        state.counters["max_sim_ms"] = simulation[heaviest];
        state.counters["max_render_ms"] = rendering[heaviest];
        state.counters["max_finish_ms"] = finishing[heaviest];
    }
    state.counters["sim_mean_ms"] = Mean(simulation);
    state.counters["render_mean_ms"] = Mean(rendering);
    state.counters["finish_mean_ms"] = Mean(finishing);
    state.counters["sim_p99_ms"] = Percentile(simulation, 0.99);
    state.counters["render_p99_ms"] = Percentile(rendering, 0.99);
    state.counters["finish_p99_ms"] = Percentile(finishing, 0.99);
}

// A plain level, a crowd level with joining men, pits and a board, and the longest level with a
// squad, an enemy giant and the crowd; each with the shipped post-processing and without.
BENCHMARK(BM_LevelInPlayRendered)
    ->ArgNames({"level", "post"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Args({11, 1})
    ->Args({11, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
