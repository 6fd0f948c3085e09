// Frame cost of the engine's scene and scheduling core.
// bench-libraries: engine_scene
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace {

// Times frames, routine resumes, component lookups and teardown on the engine's global scene,
// routine and time state. Because that state is shared, a benchmark resets it before building its
// objects and again when it ends, so no objects or routines carry over to the next. The component
// classes are almost empty, which leaves the engine's own overhead as what is measured; this one's
// Update does no more than keep the call from being optimised away. The teardown benchmarks use up
// their scene, so they rebuild it in each iteration with the timer paused.
class Idle : public engine::Component {
public:
    std::string_view ClassName() const override { return "Idle"; }
    void Update() override { benchmark::DoNotOptimize(this); }
};

// Overrides no Update, so the gap between the two rows of BM_FrameWithIdleComponents is the price
// of the Update calls.
class Silent : public engine::Component {
public:
    std::string_view ClassName() const override { return "Silent"; }
};

// Clearing the routines matters after BM_RoutineResume, whose loops never finish by themselves.
void ResetScene() {
    engine::SceneManager::Reset("Bench");
    engine::Routines::Clear();
    engine::Time::Reset();
}

// 10,000 components with an empty Update, on 1,000 objects.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    ResetScene();
    engine::Scene& scene = engine::SceneManager::Active();
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& object = scene.CreateGameObject("Object");
        for (int c = 0; c < 10; ++c) {
            if (state.range(0) == 0) {
                object.AddComponent<Idle>();
            } else {
                object.AddComponent<Silent>();
            }
        }
    }
    // One untimed frame first, so that any work done once for new components stays out of the
    // measurement.
    engine::Frame::Run(1.0f / 60.0f);
    for (auto _ : state) {
        engine::Frame::Run(1.0f / 60.0f);
    }
    state.SetLabel(state.range(0) == 0 ? "10k components with Update" : "10k components without hooks");
    ResetScene();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class Stepper : public engine::Component {
public:
    std::string_view ClassName() const override { return "Stepper"; }
    // Suspends before it counts, so ticks rises once per resume and not at the start. The loop has
    // no exit: the routine lasts until the engine drops it, and it uses the component on each
    // resume.
    engine::Routine Loop() {
        while (true) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
    // Shared by all routines started on this component: 1,000 routines add 1,000 per frame.
    long ticks = 0;
};

// Cost per routine resume: many routines each waiting for the next frame.
void BM_RoutineResume(benchmark::State& state) {
    ResetScene();
    engine::Scene& scene = engine::SceneManager::Active();
    const int count = static_cast<int>(state.range(0));
    engine::GameObject& object = scene.CreateGameObject("Holder");
    auto* stepper = object.AddComponent<Stepper>();
    for (int i = 0; i < count; ++i) {
        // Each call of Loop makes a separate coroutine, so one component carries all of them and
        // the number of objects doesn't affect the result.
        stepper->StartCoroutine(stepper->Loop());
    }
    // Calls the two scheduler steps directly instead of Frame::Run, which keeps component updates
    // out of the cost per resume.
    for (auto _ : state) {
        engine::Time::BeginFrame(1.0f / 60.0f);
        engine::Routines::ResumeFrame();
    }
    // An item is one resume: 500 frames with 10,000 routines count as 5,000,000 items.
    state.SetItemsProcessed(state.iterations() * count);
    ResetScene();
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// This type and the next differ from Wanted only so that the lookup has other components to tell
// it from.
class First : public engine::Component {
public:
    std::string_view ClassName() const override { return "First"; }
};
class Second : public engine::Component {
public:
    std::string_view ClassName() const override { return "Second"; }
};
class Wanted : public engine::Component {
public:
    std::string_view ClassName() const override { return "Wanted"; }
};

// GetComponent on an object whose wanted component sits behind three others, and a miss.
void BM_GetComponent(benchmark::State& state) {
    ResetScene();
    engine::GameObject& object = engine::SceneManager::Active().CreateGameObject("Holder");
    object.AddComponent<First>();
    object.AddComponent<Second>();
    object.AddComponent<Silent>();
    // Argument 1 is the hit, argument 0 the miss; the three components before it are the same in
    // both.
    if (state.range(0) == 1) {
        object.AddComponent<Wanted>();
    }
    for (auto _ : state) {
        // Without a use of the result the compiler could drop the lookup.
        benchmark::DoNotOptimize(object.GetComponent<Wanted>());
    }
    state.SetLabel(state.range(0) == 1 ? "found fifth" : "missing");
    ResetScene();
}
BENCHMARK(BM_GetComponent)->Arg(1)->Arg(0);

// Destroying a scene of n objects (one component each, a tenth with a child): the scene reset
// between levels, and n objects destroyed in one frame.
void FillScene(int count) {
    // Objects 0, 10, 20 and so on get a child, so a count of 1,000 makes 1,100 objects and 1,100
    // components, but 1,000 roots.
    engine::Scene& scene = engine::SceneManager::Active();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = scene.CreateGameObject("Object");
        object.AddComponent<Silent>();
        if (i % 10 == 0) {
            scene.CreateGameObject("Child", &object.GetTransform()).AddComponent<Silent>();
        }
    }
}

void BM_SceneReset(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ResetScene();
        FillScene(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        // Only Clear is timed; ResetScene, which also resets routines and time, runs while the
        // timer is paused.
        engine::SceneManager::Active().Clear();
    }
    ResetScene();
}
BENCHMARK(BM_SceneReset)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_DestroyEveryObjectInOneFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ResetScene();
        FillScene(static_cast<int>(state.range(0)));
        engine::Scene& scene = engine::SceneManager::Active();
        // The roots are held in a vector of their own, filled before the timer resumes, so the
        // loop below doesn't walk the scene's list while objects are being destroyed.
        std::vector<engine::GameObject*> roots = scene.RootObjects();
        state.ResumeTiming();
        for (engine::GameObject* root : roots) {
            engine::Destroy(*root);
        }
        // The frame is timed together with the Destroy calls, so work they put off until the frame
        // runs is counted too.
        engine::Frame::Run(1.0f / 60.0f);
    }
    ResetScene();
}
BENCHMARK(BM_DestroyEveryObjectInOneFrame)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
