// Start-up inside the process, from nothing loaded to the end of the first frame of the main scene:
// headless, and with a fresh offscreen GLES window and renderer at 540 x 960 (SDL's offscreen
// driver, Mesa's software rasteriser here), the first frame swapped and finished on the GPU. Every
// iteration starts with the content unloaded, so each pays the whole load; what the process keeps
// (the sound and video subsystems, the driver's shader cache) is paid by the first only. The
// counters split the time into the window with its renderer, the registration and scene load, and
// the first frame. scripts/measure times the same from process launch.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/headless_game.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/obstacles/giant_material_replacement.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const bool headless = state.range(0) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    double windowMs = 0.0;
    double loadMs = 0.0;
    double frameMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        bench_game::Shutdown();
        engine::Renderer::SetActive(nullptr);
        engine::AssetDatabase::UnloadAllForTesting();
        std::unique_ptr<engine::Window> window;
        std::unique_ptr<engine::Renderer> renderer;
        state.ResumeTiming();
        const auto start = Clock::now();
        if (!headless) {
            std::string error;
            window =
                engine::Window::Create(engine::WindowOptions{"start-up bench", 540, 960, false, true}, error);
            renderer = window == nullptr ? nullptr : engine::CreateGlesRenderer(error);
            if (renderer == nullptr) {
                state.SkipWithError(("no GLES context: " + error).c_str());
                break;
            }
            engine::Renderer::SetActive(renderer.get());
        }
        const auto opened = Clock::now();
        if (!bench_game::Boot(0, headless)) {
            state.SkipWithError("the main scene did not load");
            break;
        }
        const auto loaded = Clock::now();
        engine::Input::BeginFrame();
        if (window != nullptr) {
            window->PumpEvents();
            renderer->SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
        }
        engine::Frame::Run(bench_game::FrameDelta);
        if (window != nullptr) {
            window->SwapBuffers();
            glFinish();
        }
        const auto done = Clock::now();
        windowMs += Milliseconds(start, opened);
        loadMs += Milliseconds(opened, loaded);
        frameMs += Milliseconds(loaded, done);
        state.PauseTiming();
        bench_game::Shutdown();
        engine::Renderer::SetActive(nullptr);
        renderer.reset();
        window.reset();
        state.ResumeTiming();
    }
    const auto count = static_cast<double>(state.iterations());
    state.counters["window_ms"] = windowMs / count;
    state.counters["load_ms"] = loadMs / count;
    state.counters["first_frame_ms"] = frameMs / count;
}
BENCHMARK(BM_StartToFirstFrame)
    ->ArgNames({"headless"})
    ->Arg(1)
    ->Arg(0)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A template looked up by name lists the content tree; the collection's preview generator does it
// once per skin at start.
void BM_ListContentTemplates(benchmark::State& state) {
    size_t files = 0;
    for (auto _ : state) {
        files = engine::AssetDatabase::ListFiles("", ".template.json").size();
        benchmark::DoNotOptimize(files);
    }
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_ListContentTemplates)->Unit(benchmark::kMicrosecond);

// A walk of the main scene for the player controller, with the first level spawned: what each
// piece of fading scenery pays at start when the giant's handle names no live giant.
void BM_FindPlayerInLevel(benchmark::State& state) {
    if (!bench_game::Boot(0)) {
        state.SkipWithError("the main scene did not load");
        return;
    }
    bench_game::Frame();
    engine::Scene& scene = engine::SceneManager::Active();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.FindObjectOfType<PlayerController>());
    }
    state.counters["lookups_at_start"] =
        static_cast<double>(scene.FindObjectsOfType<GiantMaterialReplacement>().size());
    bench_game::Shutdown();
}
BENCHMARK(BM_FindPlayerInLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
