// Frame time of a representative scene on the GLES renderer, offscreen (SDL's offscreen driver,
// Mesa's software rasteriser here): a track of 60 low-poly boxes, 40 posed humanoids with blob
// shadows and fog, and a UI overlay of 30 sprites and 10 text labels. With post set, a stand-in
// for the post-processing pass runs too: a copy, a bloom chain at 1/4 to 1/16 size and a full-size
// composite. Each iteration is one frame, finished on the GPU; the counters give the frame time
// percentiles in milliseconds and the draw calls and triangles of a frame.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/offscreen_context.h"
#include "bench/percentile.h"
#include "engine/platform/window.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/meshes/humanoid.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/render/text/font.h"

// Heap allocations, counted to show what a warm frame allocates. GCC takes the free() of these
// replacements for a mismatch once the library's allocators are inlined into them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// Counts heap use by replacing the global allocation functions, then draws one moving scene
// repeatedly and measures it. Scene owns the meshes, materials, palettes and labels; its Build
// turns a time t into a frame description, whose items point back into Scene, and a sprite batch.
// The benchmark hands the first to Render and the second to DrawSprites, then waits for the GPU.
// With post on, PostFeature enqueues PostPass, which reworks the camera target. The runs share one
// renderer, so a run clears the features at both ends.
std::atomic<long long> allocations{0};

// The default array and nothrow forms forward here, so they are counted too; over-aligned
// allocations have their own overload and are not. Relaxed order is enough because the count
// guards no other data.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null without having failed, so an empty request takes one byte and null
    // can only mean out of memory.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using namespace engine;

// Execute selects these passes by index, so their order matters: 0 composites, 1 resamples, 2
// keeps the bright parts. The bright pass subtracts 0.775, so a channel at 0.9 leaves 0.125 and
// one at 0.7 leaves 0. The vignette is 1 at the centre and 0.65 in a corner, where the dot product
// is 0.5.
constexpr const char* PostShader = R"(
@properties
_BloomTex = black
@pass Composite
@fragment
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
in vec2 vUV;
void main() {
    vec3 color = texture(_MainTex, vUV).rgb + texture(_BloomTex, vUV).rgb * 0.6;
    float vignette = 1.0 - 0.35 * dot(vUV - 0.5, vUV - 0.5) * 2.0;
    fragColor = vec4(color * vignette, 1.0);
}
@pass Resample
@fragment
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
in vec2 vUV;
void main() {
    vec2 d = _MainTex_TexelSize.xy;
    fragColor = (texture(_MainTex, vUV + vec2(-d.x, -d.y)) + texture(_MainTex, vUV + vec2(d.x, -d.y)) +
                 texture(_MainTex, vUV + vec2(-d.x, d.y)) + texture(_MainTex, vUV + vec2(d.x, d.y))) * 0.25;
}
@pass BrightPass
@fragment
uniform sampler2D _MainTex;
in vec2 vUV;
void main() {
    vec3 c = texture(_MainTex, vUV).rgb;
    fragColor = vec4(max(c - vec3(0.775), vec3(0.0)), 1.0);
}
)";

// Stand-in for the game's post-processing pass, with the same targets and draws.
class PostPass : public RenderPass {
public:
    explicit PostPass(Material& material) : material(material) {
        renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    }
    // Records nine blits and runs them at once. Integer division sizes the chain: a 1080 x 1920
    // target gives 270 x 480, 135 x 240 and 67 x 120.
    void Execute(Renderer& context, RenderingData& data) override {
        CommandBuffer& cmd = CommandBufferPool::Get("Bench Postprocess Pass");
        const int w = data.cameraTargetDescriptor.width;
        const int h = data.cameraTargetDescriptor.height;
        cmd.GetTemporaryRT(source, w, h);
        // The composite writes to the camera target, and a draw must not sample the target it
        // writes, so the scene is copied out first.
        cmd.Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier::FromId(source));
        cmd.GetTemporaryRT(bloom, w / 4, h / 4);
        cmd.GetTemporaryRT(temp1, w / 8, h / 8);
        cmd.GetTemporaryRT(temp2, w / 16, h / 16);
        const auto id = RenderTargetIdentifier::FromId;
        cmd.Blit(id(source), id(bloom), &material, 2);
        // Six resamples go down to 1/16 and back, bouncing between temp1 and temp2 so that no blit
        // reads its own destination; each one averages four diagonal neighbours and widens the
        // blur.
        cmd.Blit(id(bloom), id(temp1), &material, 1);
        cmd.Blit(id(temp1), id(temp2), &material, 1);
        cmd.Blit(id(temp2), id(temp1), &material, 1);
        cmd.Blit(id(temp1), id(temp2), &material, 1);
        cmd.Blit(id(temp2), id(temp1), &material, 1);
        cmd.Blit(id(temp1), id(bloom), &material, 1);
        // Bound after the last write to bloom and before the composite, which samples it under
        // this name.
        cmd.SetGlobalTexture("_BloomTex", id(bloom));
        cmd.Blit(id(source), RenderTargetIdentifier::CameraTarget(), &material, 0);
        context.ExecuteCommandBuffer(cmd);
        CommandBufferPool::Release(cmd);
    }
    // Releases the four targets that Execute took; a target added there needs its name in this
    // list too.
    void FrameCleanup(CommandBuffer& cmd) override {
        for (int name : {source, bloom, temp1, temp2}) {
            cmd.ReleaseTemporaryRT(name);
        }
    }

private:
    Material& material;
    int source = PropertyToId("_SourceCopy");
    int bloom = PropertyToId("_BloomTex");
    int temp1 = PropertyToId("_TempRT1");
    int temp2 = PropertyToId("_BloomTemp2");
};

class PostFeature : public RendererFeature {
public:
    explicit PostFeature(Material& material) : pass(material) {}
    void Create() override {}
    void AddRenderPasses(Renderer& renderer, RenderingData& data) override {
        (void)data;
        // The renderer gets a plain pointer to a member, so this feature has to stay alive until
        // the frame has been rendered.
        renderer.EnqueuePass(&pass);
    }

private:
    PostPass pass;
};

// Everything that lasts longer than a frame. Build stores pointers to these members in the frame,
// so the vectors must not grow after construction and the Scene must outlive the rendering of that
// frame.
struct Scene {
    Mesh box{meshes::BevelBox(Vector3(1.0f), 0.08f)};
    Mesh ground{meshes::Plane(14.0f, 400.0f, 1, 8)};
    meshes::HumanoidModel giant = meshes::BuildHumanoid(meshes::HumanoidStyle::Giant());
    meshes::HumanoidModel man = meshes::BuildHumanoid(meshes::HumanoidStyle::SmallMan());
    // Members initialise in declaration order, so the two models have to stay above the meshes
    // made from them.
    Mesh giantMesh{giant.mesh};
    Mesh manMesh{man.mesh};
    std::vector<Material> boxMaterials;
    Material groundMaterial;
    std::vector<Material> people;  // one instance per figure, as tinted characters have
    std::vector<std::vector<Matrix4>> palettes;
    std::vector<Quaternion> rotations;
    std::shared_ptr<Texture> uiTexture;
    std::shared_ptr<Sprite> button;
    std::vector<std::string> labels;

    Scene() {
        const Color palette[] = {Color::Hex(0xFF6B6B), Color::Hex(0x4DABF7), Color::Hex(0xFFD43B),
                                 Color::Hex(0x69DB7C), Color::Hex(0xB197FC)};
        for (const Color& c : palette) {
            boxMaterials.emplace_back("Lit").SetMainColor(c);
        }
        groundMaterial.SetMainColor(Color::Hex(0xA5D8FF));
        for (int i = 0; i < 40; ++i) {
            people.emplace_back("Lit").SetMainColor(i == 0 ? Color::Hex(0xFFC9C9) : Color::Hex(0xFFF3BF));
        }
        // All 40 palettes take the giant's bone count, the small men's included. They are sized
        // once here, and Build fills them in place.
        palettes.assign(40, std::vector<Matrix4>(giant.skeleton.bones.size()));
        // Build overwrites just the four upper limb entries, so the other bones keep this identity
        // rotation.
        rotations.assign(giant.skeleton.bones.size(), math::Identity());
        uiTexture = Texture::FromImage(Image(64, 64, Color::White()));
        button = Sprite::Create(uiTexture, {0.5f, 0.5f}, Vector4(16.0f));
        for (int i = 0; i < 10; ++i) {
            labels.push_back("Label " + std::to_string(i * 137));
        }
    }

    // Poses the whole scene from t alone, so equal times give equal frames. The runners move 8
    // units a second and the camera stays 11 behind them, while the boxes and ground stand still.
    void Build(FrameDescription& frame, float t, int width, int height, SpriteBatch& batch) {
        frame.Clear();
        const float runZ = t * 8.0f;
        frame.camera.SetPose({0.0f, 9.0f, runZ - 11.0f}, math::Euler(28.0f, 0.0f, 0.0f));
        frame.camera.fieldOfView = 60.0f;
        frame.camera.farClip = 300.0f;
        // Fog in the sky's horizon colour lets the far end of the track fade into the background.
        frame.fog = FogSettings{true, frame.sky.horizon, 40.0f, 140.0f};
        frame.time = t;
        // Centred at z 190, the 400-long plane reaches from -10 to 390. That covers the boxes, at
        // 6 to 360, and the rear row of men, which starts at -5.2.
        frame.items.push_back(
            {&ground, &groundMaterial, math::TRS({0, 0, 190}, math::Identity(), Vector3(1.0f))});
        for (int i = 0; i < 60; ++i) {
            const float side = static_cast<float>(i % 3 - 1) * 4.0f;
            // Box 5, for example, is 3 wide and 3 high, stands at x 4 and z 36 and is turned 35
            // degrees. Half its height as y puts its base on the ground.
            const Vector3 size(2.0f + static_cast<float>(i % 4), 1.0f + static_cast<float>(i % 3), 1.5f);
            frame.items.push_back({&box, &boxMaterials[static_cast<size_t>(i) % boxMaterials.size()],
                                   math::TRS({side, size.y * 0.5f, 6.0f + static_cast<float>(i) * 6.0f},
                                             math::Euler(0, static_cast<float>(i) * 7.0f, 0), size)});
        }
        for (int i = 0; i < 40; ++i) {
            const bool isGiant = i == 0;
            // The index shifts the phase by one radian per figure, so neighbours are out of step
            // and their poses differ.
            const float phase = t * 8.0f + static_cast<float>(i);
            const float swing = std::sin(phase) * 35.0f;
            // A leg swings with the opposite arm. These rotations are scratch space shared by all
            // figures, so the palette must be computed before the next figure overwrites them.
            rotations[static_cast<size_t>(meshes::HumanoidBone::UpperLegLeft)] = math::Euler(swing, 0, 0);
            rotations[static_cast<size_t>(meshes::HumanoidBone::UpperLegRight)] = math::Euler(-swing, 0, 0);
            rotations[static_cast<size_t>(meshes::HumanoidBone::UpperArmLeft)] = math::Euler(-swing, 0, 0);
            rotations[static_cast<size_t>(meshes::HumanoidBone::UpperArmRight)] = math::Euler(swing, 0, 0);
            const meshes::HumanoidModel& model = isGiant ? giant : man;
            auto& bones = palettes[static_cast<size_t>(i)];
            meshes::ComputeBonePalette(model.skeleton, rotations, Vector3(0.0f), bones);
            // The men run in rows of eight behind the giant. Man 10 has column 2 and row 1, which
            // gives x -1.4 and z runZ - 2.8; the integer division picks the row.
            const Vector3 position = isGiant ? Vector3(0.0f, 0.0f, runZ)
                                             : Vector3(static_cast<float>(i % 8 - 4) * 0.7f, 0.0f,
                                                       runZ - 2.0f - static_cast<float>(i / 8) * 0.8f);
            const float scale = isGiant ? 1.6f : 1.0f;
            // The item keeps a pointer to the bones, which is why each figure has its own palette
            // instead of sharing one.
            frame.items.push_back({isGiant ? &giantMesh : &manMesh, &people[static_cast<size_t>(i)],
                                   math::TRS(position, math::Identity(), Vector3(scale)), bones.data(),
                                   static_cast<int>(bones.size())});
            frame.shadows.push_back({position, isGiant ? 1.0f : 0.35f, 0.45f});
        }

        // The overlay is laid out for a width of 1080 and scaled by width alone: at 540, k is 0.5
        // and the first button row moves from y 1500 to 750. Both benchmarked sizes are 9:16, so
        // the layout fits either.
        const float k = static_cast<float>(width) / 1080.0f;
        batch.Begin(width, height);
        for (int i = 0; i < 30; ++i) {
            // Six columns by five rows: element 7 is in column 1, row 1, at x 210 and y 1570
            // before scaling. Columns 0 and 3 are rounded rectangles, the rest sliced sprites.
            const Rect r{(40.0f + static_cast<float>(i % 6) * 170.0f) * k,
                         (1500.0f + static_cast<float>(i / 6) * 70.0f) * k, 150.0f * k, 56.0f * k};
            if (i % 3 == 0) {
                batch.DrawRoundedRect(r, 24.0f * k, Color::Hex(0xFFB703));
            } else {
                batch.DrawSlicedSprite(*button, r, Color::Hex(0x8ECAE6), k);
            }
        }
        TextSettings settings;
        settings.font = Font::DefaultBold().get();
        settings.size = 44.0f * k;
        settings.alignment = HorizontalAlignment::Center;
        settings.boxSize = Vector2(300.0f * k, 60.0f * k);
        for (int i = 0; i < 10; ++i) {
            batch.DrawText(labels[static_cast<size_t>(i)], settings,
                           Vector2((60.0f + static_cast<float>(i % 3) * 330.0f) * k,
                                   (200.0f + static_cast<float>(i / 3) * 90.0f) * k),
                           Color::White(), TextStyle{3.0f * k, Color::Hex(0x1D3557)});
        }
    }
};

using Context = bench::OffscreenContext;

Context& GetContext() {
    // Opened on the first call and reused by later runs. A failure is kept as well, so each run
    // then finds a null renderer and skips with the same error.
    static Context context = bench::OpenOffscreen("render bench", 1080, 1920);
    return context;
}

using bench::Percentile;

void BM_RenderRunnerScene(benchmark::State& state) {
    Context& context = GetContext();
    if (context.renderer == nullptr) {
        state.SkipWithError(("no GLES context: " + context.error).c_str());
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool post = state.range(2) != 0;
    context.window->SetSize(width, height);
    context.window->PumpEvents();
    Renderer& renderer = *context.renderer;
    // The size is read back after the resize events are pumped, and the label reports it, since
    // the drawable may differ from the size asked for.
    renderer.SetScreenSize(context.window->DrawableWidth(), context.window->DrawableHeight());
    state.SetLabel("drawable " + std::to_string(renderer.ScreenWidth()) + "x" +
                   std::to_string(renderer.ScreenHeight()));

    ShaderSource shader;
    std::string error;
    // The shader must be parsed and registered before the material below can find it by name.
    ShaderLibrary::Parse(PostShader, "Bench/Post", shader, error);
    ShaderLibrary::Register(shader);
    Material postMaterial("Bench/Post");
    renderer.ClearFeatures();
    if (post) {
        renderer.AddFeature(std::make_shared<PostFeature>(postMaterial));
    }

    Scene scene;
    FrameDescription frame;
    SpriteBatch batch;
    std::vector<double> times;
    float t = 0.0f;
    // Warm up: compile the shader variants and fill the glyph atlas.
    for (int i = 0; i < 3; ++i) {
        scene.Build(frame, t, width, height, batch);
        renderer.Render(frame);
        renderer.DrawSprites(batch);
        glFinish();
    }
    // Reserved before the allocation count is read, so storing the timings adds nothing to it.
    times.reserve(static_cast<size_t>(state.max_iterations));
    const long long allocationsBefore = allocations.load();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Resetting per frame makes the statistics read after the loop those of the last frame,
        // not a sum.
        renderer.ResetStats();
        scene.Build(frame, t, width, height, batch);
        renderer.Render(frame);
        renderer.DrawSprites(batch);
        context.window->SwapBuffers();
        // GL calls may return before their work is done; waiting inside the timed span charges the
        // drawing to its own frame.
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        // A fixed step, whatever the real frame time, so slow and fast machines draw the same
        // frames. 300 of them cover 5 seconds and 40 units of track.
        t += 1.0f / 60.0f;
    }
    // Taken before the optional dump, which draws one more frame.
    const RenderStats frameStats = renderer.Stats();
    const double allocationsPerFrame =
        static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
    if (const char* folder = std::getenv("SIZESHIFT_RENDER_DUMP")) {
        scene.Build(frame, t, width, height, batch);
        renderer.Render(frame);
        renderer.DrawSprites(batch);
        Image image;
        std::string ignored;
        // Read before any swap, while the drawn frame is still in the back buffer. The width and
        // suffix in the name keep the four runs from overwriting each other.
        if (renderer.ReadPixels(nullptr, image)) {
            SavePng(image,
                    std::string(folder) + "/render_bench_" + std::to_string(width) + (post ? "_post" : "") +
                        ".png",
                    ignored);
        }
    }
    state.counters["p50_ms"] = Percentile(times, 0.50);
    state.counters["p95_ms"] = Percentile(times, 0.95);
    state.counters["p99_ms"] = Percentile(times, 0.99);
    state.counters["draw_calls"] = frameStats.drawCalls;
    state.counters["triangles"] = frameStats.triangles;
    state.counters["allocations_per_frame"] = allocationsPerFrame;
    // The post feature refers to postMaterial, a local, so it has to leave the shared renderer
    // before this function returns.
    renderer.ClearFeatures();
}
// The fixed 300 iterations give the percentiles a known sample: about three frames lie above p99.
// Real time is used because CPU time of this thread would miss drawing done on others.
BENCHMARK(BM_RenderRunnerScene)
    ->ArgNames({"width", "height", "post"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
