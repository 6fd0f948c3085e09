// bench-libraries: game_rendering engine_render engine_platform engine_scene
// Cost of the mobile post-processing pass on the GLES renderer, offscreen (SDL's offscreen driver,
// Mesa's software rasteriser here): the same frame of a lit track with 60 boxes drawn without the
// pass, with the shipped settings, with each bloom quality alone and with every effect on. Each
// iteration is one frame, finished on the GPU; the counters give the frame time percentiles in
// milliseconds, so the pass's cost is the difference to the row without it.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_context.h"
#include "bench/percentile.h"
#include "engine/platform/window.h"
#include "engine/render/render_module.h"
#include "engine/render/frame.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_globals.h"
#include "engine/scene/assets.h"
#include "game/rendering/mobile_postprocessing_renderer_feature.h"
#include "game/rendering/rendering_module.h"

namespace {

using namespace engine;

// Draws one scripted scene through one shared offscreen renderer, once per row of size and
// variant. The row's arguments pick the window size and how the feature asset is configured; the
// feature is then added to the renderer, a few untimed frames warm it up and the timed frames
// follow. Context, asset database and shader globals outlive a row, so a row clears the features
// before it starts, and at its end puts the settings back and clears features and globals. The
// third argument is cast straight to this enum, so the order of its values is part of the argument
// table.
enum class Variant { Off, Shipped, BloomLow, BloomMedium, BloomHigh, Everything, NoEffect };

using Context = bench::OffscreenContext;
using bench::Percentile;

// Opened on the first call and kept for the process, so the rows share one GL context. A failed
// opening is kept too: each later row then skips with the same error.
Context& GetContext() {
    static Context context = bench::OpenOffscreen("post-processing bench", 540, 960);
    return context;
}

// Shipped returns at once and keeps the values loaded from the asset. The other variants start
// from default-constructed settings, so nothing shipped leaks into them, and then switch on their
// own effects; NoEffect stays at those defaults.
void Configure(MobilePostprocessingRendererFeature& feature, Variant variant) {
    MobilePostprocessingSettings& s = feature.settings;
    if (variant == Variant::Shipped) {
        return;
    }
    s = MobilePostprocessingSettings{};
    switch (variant) {
        case Variant::BloomLow:
        case Variant::BloomMedium:
        case Variant::BloomHigh:
            s.bloomSettings.enabled = true;
            s.bloomSettings.quality = variant == Variant::BloomLow      ? BloomSettings::BloomQuality::Low
                                      : variant == Variant::BloomMedium ? BloomSettings::BloomQuality::Medium
                                                                        : BloomSettings::BloomQuality::High;
            break;
        case Variant::Everything:
            s.blurSettings.enabled = s.bloomSettings.enabled = s.chromaticAbberationSettings.enabled = true;
            s.adjustmentsSettings.enabled = s.vignetteSettings.enabled = s.grainSettings.enabled = true;
            s.outlineSettings.enabled = true;
            break;
        default:
            break;
    }
}

void BM_MobilePostprocessing(benchmark::State& state) {
    Context& context = GetContext();
    if (context.renderer == nullptr) {
        state.SkipWithError(("no GLES context: " + context.error).c_str());
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto variant = static_cast<Variant>(state.range(2));
    // The renderer's size is read back from the drawable after the events are pumped, not taken
    // from the arguments, since a drawable can differ in pixels from the window size asked for.
    context.window->SetSize(width, height);
    context.window->PumpEvents();
    Renderer& renderer = *context.renderer;
    renderer.SetScreenSize(context.window->DrawableWidth(), context.window->DrawableHeight());

    // The source tree's content is the fallback; a set SIZESHIFT_CONTENT leaves the content root
    // untouched.
    if (std::getenv("SIZESHIFT_CONTENT") == nullptr) {
        AssetDatabase::SetContentRoot(std::string(SIZESHIFT_SOURCE_DIR) + "/content");
    }
    RegisterRenderTypes();
    RegisterRenderingTypes();
    auto* feature =
        AssetDatabase::Load<MobilePostprocessingRendererFeature>("rendering/MobilePostprocessing.asset.json");
    // Configure edits the loaded object in place, so this copy is what lets the end of the run
    // restore it for a later row that loads the same asset.
    const MobilePostprocessingSettings shipped = feature->settings;
    renderer.ClearFeatures();
    if (variant != Variant::Off) {
        Configure(*feature, variant);
        // Create comes after Configure so that it runs with the variant's settings in place.
        feature->Create();
        // An aliasing pointer built on an empty shared_ptr: it points at the feature but owns
        // nothing, so dropping it from the renderer does not delete the asset.
        renderer.AddFeature(std::shared_ptr<RendererFeature>(std::shared_ptr<RendererFeature>(), feature));
    }

    Mesh box{meshes::BevelBox(Vector3(1.0f), 0.08f)};
    Mesh ground{meshes::Plane(14.0f, 400.0f, 1, 8)};
    // The frame items hold pointers into this vector. They are taken in build, after the last
    // emplace_back, because growth would move the materials. Indices 0 to 3 colour the boxes, 4
    // the ground.
    std::vector<Material> materials;
    for (const unsigned rgb : {0xFF6B6Bu, 0x4DABF7u, 0xFFD43Bu, 0x69DB7Cu, 0xF8F9FAu}) {
        materials.emplace_back("Lit").SetMainColor(Color::Hex(rgb));
    }
    FrameDescription frame;
    frame.camera.tag = "MainCamera";
    frame.fog = FogSettings{true, frame.sky.horizon, 40.0f, 140.0f};
    std::vector<double> times;
    float t = 0.0f;
    // Refills the frame from t alone, so equal t gives an equal frame. The camera moves 8 units
    // per second: z is -11 at t = 0 and -3 at t = 1.
    auto build = [&] {
        frame.Clear();
        frame.camera.SetPose({0.0f, 9.0f, t * 8.0f - 11.0f}, math::Euler(28.0f, 0.0f, 0.0f));
        frame.time = t;
        frame.items.push_back(
            {&ground, &materials[4], math::TRS({0, 0, 190}, math::Identity(), Vector3(1.0f))});
        for (int i = 0; i < 60; ++i) {
            // Remainders vary the boxes without random numbers. Box 5 has size (3, 3, 1.5), stands
            // at x = 4, z = 36 and is turned by 35 degrees; y = 1.5 is half its height.
            const Vector3 size(2.0f + static_cast<float>(i % 4), 1.0f + static_cast<float>(i % 3), 1.5f);
            frame.items.push_back({&box, &materials[static_cast<size_t>(i % 4)],
                                   math::TRS({static_cast<float>(i % 3 - 1) * 4.0f, size.y * 0.5f,
                                              6.0f + static_cast<float>(i) * 6.0f},
                                             math::Euler(0, static_cast<float>(i) * 7.0f, 0), size)});
        }
    };
    // t stays 0 here and nothing is added to times, so these frames don't shift the timed camera
    // path.
    for (int i = 0; i < 3; ++i) {  // compile the variants
        build();
        renderer.Render(frame);
        glFinish();
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        build();
        renderer.Render(frame);
        context.window->SwapBuffers();
        // Waits until the GPU work is done; without it the time would cover little more than
        // handing over the commands.
        glFinish();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // A fixed step, whatever the frame took, keeps the camera path equal between variants, so
        // their times can be compared.
        t += 1.0f / 60.0f;
    }
    // With 120 samples these are the sorted values at index 60 and index 114.
    state.counters["p50_ms"] = Percentile(times, 0.50);
    state.counters["p95_ms"] = Percentile(times, 0.95);
    renderer.ClearFeatures();
    feature->settings = shipped;
    ShaderGlobals::Clear();
}

// The larger size runs only Off, Shipped, BloomMedium and NoEffect. Wall-clock time is used
// because work done outside the benchmark's thread is missing from its CPU time.
BENCHMARK(BM_MobilePostprocessing)
    ->ArgNames({"width", "height", "variant"})
    ->ArgsProduct({{540}, {960}, {0, 1, 2, 3, 4, 5, 6}})
    ->ArgsProduct({{1080}, {1920}, {0, 1, 3, 6}})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
