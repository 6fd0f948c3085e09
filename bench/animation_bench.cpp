// Frame cost of animated characters, particles and the camera rig.
// bench-libraries: engine_animation engine_camera_rig
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animation_module.h"
#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/camera_rig_module.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/frame.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace {

// Clears state that lives outside the benchmark functions: the active scene, the routines and the
// clock. Benchmarks that build a scene call it first and last, so that AdvanceAll and SimulateAll
// do not also work through an earlier benchmark's objects.
void ResetScene() {
    engine::SceneManager::Reset("Bench");
    engine::Routines::Clear();
    engine::Time::Reset();
}

std::unique_ptr<engine::AnimatorController> MenController() {
    using K = engine::AnimationClipKind;
    const auto state = [](const char* name, K clip) {
        engine::AnimatorStateDefinition s;
        s.name = name;
        s.clip = clip;
        s.loop = engine::GetClipInfo(clip).looping;
        return s;
    };
    // Transitions leave from Any, so a trigger works whichever clip the man is in. The 0.2 s
    // duration is 12 steps of 1/60 s and decides how many fades overlap in BM_AnimateMen.
    const auto on = [](const char* to, const char* trigger) {
        engine::AnimatorTransitionDefinition t;
        t.from = "Any";
        t.to = to;
        t.trigger = trigger;
        t.duration = 0.2f;
        return t;
    };
    auto controller = std::make_unique<engine::AnimatorController>();
    controller->SetGraph({state("Idle", K::Idle), state("Run", K::Run), state("Death", K::Death)},
                         {on("Run", "isRun"), on("Idle", "isIdle"), on("Death", "isDeath")});
    return controller;
}

// 300 men running, a tenth of them cross-fading at any time: the whole animation system's frame,
// with and without writing each pose into the man's skinned renderer.
void BM_AnimateMen(benchmark::State& state) {
    ResetScene();
    engine::RegisterAnimationTypes();
    auto controller = MenController();
    engine::Scene& scene = engine::SceneManager::Active();
    std::vector<engine::Animator*> men;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& man = scene.CreateGameObject("Man");
        // The second argument chooses whether poses also reach a renderer; the difference between
        // the two runs is the cost of that hand-over.
        if (state.range(1) != 0) {
            man.AddComponent<engine::SkinnedMeshRenderer>()->SetFigure(engine::HumanoidFigure::SmallMan);
        }
        auto* animator = man.AddComponent<engine::Animator>();
        animator->SetController(controller.get());
        animator->SetTrigger("isRun");
        men.push_back(animator);
    }
    // An untimed step, so that starting all the men at once is not measured.
    engine::Animator::AdvanceAll(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        // Every frame a few men switch, so that about 10 % are in a 0.2 s cross-fade.
        for (int k = 0; k < static_cast<int>(men.size()) / 120 + 1; ++k) {
            // With 300 men the loop triggers three a frame: frame 0 picks 0, 31 and 62, frame 1
            // picks 7, 38 and 69. As 7 and 300 share no factor, the picks work through the whole
            // crowd. Even frames ask for idle and odd ones for running, and 12 steps of fade give
            // at most 36 men in transition.
            men[static_cast<size_t>(frame * 7 + k * 31) % men.size()]->SetTrigger(frame % 2 ? "isRun"
                                                                                            : "isIdle");
        }
        ++frame;
        engine::Animator::AdvanceAll(1.0f / 60.0f);
        benchmark::DoNotOptimize(men.front()->Pose());
    }
    // Counts men rather than frames, so the reported rate is men per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetLabel(state.range(1) != 0 ? "posing skinned men" : "poses only");
    // The animators were given a raw pointer to the controller, which this function still owns
    // here and frees only on return.
    ResetScene();
}
BENCHMARK(BM_AnimateMen)->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMicrosecond);

// Sampling one clip pose, the unit cost of everything above.
void BM_SampleRunPose(benchmark::State& state) {
    engine::AnimatorPose pose;
    float t = 0.0f;
    for (auto _ : state) {
        engine::SampleClip(engine::AnimationClipKind::Run, t, {}, pose);
        t += 1.0f / 60.0f;
        benchmark::DoNotOptimize(pose);
    }
}
BENCHMARK(BM_SampleRunPose);

// The finish: confetti, fireworks and a few puffs alive at once, simulated and handed over as billboards.
void BM_ParticlesAndBillboards(benchmark::State& state) {
    ResetScene();
    engine::RegisterAnimationTypes();
    engine::Scene& scene = engine::SceneManager::Active();
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& object = scene.CreateGameObject("Effect");
        // Kept inactive while its fields are set, so that activation finds the finished settings.
        object.SetActive(false);
        auto* system = object.AddComponent<engine::ParticleSystem>();
        system->rateOverTime = 120.0f;
        system->startLifetime = {1.5f, 2.5f};
        system->shape = engine::ParticleShape::Sphere;
        system->coneAngle = 180.0f;
        system->gravity = 0.5f;
        system->drag = 0.5f;
        system->simulationSpace = engine::ParticleSpace::World;
        system->colorOverLifetime = {engine::Color::White(), engine::Color(1, 1, 1, 0)};
        object.SetActive(true);
    }
    // Three seconds of warm-up outlast the longest lifetime of 2.5 s, so births and deaths balance
    // before timing starts: 120 a second living 2 s on average is about 240 particles per system.
    for (int i = 0; i < 180; ++i) {
        engine::ParticleSystem::SimulateAll(1.0f / 60.0f);
    }
    std::vector<engine::BillboardItem> billboards;
    for (auto _ : state) {
        engine::ParticleSystem::SimulateAll(1.0f / 60.0f);
        // Empties the list but keeps its capacity, so later frames measure filling it rather than
        // allocating.
        billboards.clear();
        engine::ParticleSystem::AppendAllBillboards(billboards);
        benchmark::DoNotOptimize(billboards.data());
    }
    state.counters["particles"] = static_cast<double>(billboards.size());
    ResetScene();
}
BENCHMARK(BM_ParticlesAndBillboards)->Arg(10)->Unit(benchmark::kMicrosecond);

// The rig with a follow camera, a win camera and a shaking noise channel.
void BM_CameraRig(benchmark::State& state) {
    ResetScene();
    engine::RegisterCameraRigTypes();
    engine::Scene& scene = engine::SceneManager::Active();
    engine::GameObject& giant = scene.CreateGameObject("Giant");
    scene.CreateGameObject("Main Camera").AddComponent<engine::CameraBrain>();
    auto* follow = scene.CreateGameObject("Follow").AddComponent<engine::VirtualCamera>();
    follow->SetFollow(&giant.GetTransform());
    follow->SetLookAt(&giant.GetTransform());
    follow->SetNoiseProfile({0.3f, 0.3f, 0.1f}, {1, 1, 0.5f}, 2.0f);
    auto* win = scene.CreateGameObject("Win").AddComponent<engine::VirtualCamera>();
    win->SetPriority(0);
    win->SetLookAt(&giant.GetTransform());
    float z = 0.0f;
    for (auto _ : state) {
        // Moves the target 0.2 along z per step, so the follow camera has a new position to chase
        // in every iteration.
        z += 0.2f;
        giant.GetTransform().SetPosition({0, 0, z});
        engine::CameraBrain::AdvanceAll(1.0f / 60.0f);
    }
    ResetScene();
}
BENCHMARK(BM_CameraRig)->Unit(benchmark::kNanosecond);

}  // namespace

// Defines main, so it has to stay outside the namespace.
BENCHMARK_MAIN();
