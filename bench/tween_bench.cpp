// bench-libraries: engine_tween
// Frame cost of the tween update with many running tweens, and the cost of making tweens.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace {

// Steps the tween manager by a fixed 1/60 second, so the work done does not depend on the
// machine's speed. The benchmarks fill a vector with targets, start tweens that read and write its
// elements through raw pointers, and then time Update. The vectors must therefore keep their size
// while tweens run. The manager is global, so endless tweens are killed before their targets go
// out of scope.
constexpr float Frame = 1.0f / 60.0f;

// Endless yoyo loops keep every tween running however long the benchmark takes.
void BM_UpdateFloatTweens(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        // The durations run from 0.5 to 1.499 seconds for 1000 tweens, so they turn round on
        // different frames instead of all at once.
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f,
                           0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        engine::TweenManager::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The loops never end by themselves and their lambdas point into values, so they must go
    // before the vector does.
    engine::TweenManager::KillAll();
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(1000);

void BM_UpdateVectorAndRotationTweens(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<engine::Vector3> positions(count, engine::Vector3(0.0f));
    std::vector<engine::Quaternion> rotations(count, engine::math::Identity());
    // Each step starts one position tween at an even index and one rotation tween at the odd index
    // after it: 500 of each for 1000. The count has to be even, as i + 1 would otherwise pass the
    // end.
    for (size_t i = 0; i < count; i += 2) {
        engine::Vector3* p = &positions[i];
        engine::Quaternion* q = &rotations[i + 1];
        // The ease overshoots its target, and the 0.7 seconds here against 0.3 below make the two
        // kinds loop at different frames.
        engine::Tweens::To([p] { return *p; }, [p](const engine::Vector3& x) { *p = x; },
                           engine::Vector3(1.0f, 2.0f, 3.0f), 0.7f)
            .SetEase(engine::Ease::OutBack)
            .SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tweens::To([q] { return *q; }, [q](const engine::Quaternion& x) { *q = x; },
                           engine::math::Euler(0.0f, 90.0f, 0.0f), 0.3f)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    for (auto _ : state) {
        engine::TweenManager::Update(Frame, Frame);
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(rotations.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::TweenManager::KillAll();
}
BENCHMARK(BM_UpdateVectorAndRotationTweens)->Arg(1000);

// 100 looping sequences of 10 tweens each, as widgets and particle effects build them.
void BM_UpdateSequences(benchmark::State& state) {
    // The argument counts tweens, not sequences, so results compare with the other benchmarks; it
    // should be a multiple of 10.
    const auto sequences = static_cast<size_t>(state.range(0)) / 10;
    std::vector<float> values(sequences * 10, 0.0f);
    int callbacks = 0;
    for (size_t s = 0; s < sequences; ++s) {
        engine::SequenceHandle sequence = engine::Tweens::Sequence();
        for (size_t i = 0; i < 10; ++i) {
            float* v = &values[s * 10 + i];
            // Starts are 0.1 apart and each tween lasts 0.5, so they overlap: at 0.45 seconds
            // tweens 0 to 4 are running. The last ends at 1.4.
            sequence.Insert(0.1f * static_cast<float>(i),
                            engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f));
        }
        // Appended after the last tween, so it fires once per loop. It refers to a local, another
        // reason for the KillAll below.
        sequence.AppendCallback([&callbacks] { ++callbacks; }).SetLoops(-1, engine::LoopType::Restart);
    }
    for (auto _ : state) {
        engine::TweenManager::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::TweenManager::KillAll();
}
BENCHMARK(BM_UpdateSequences)->Arg(1000);

// Building, running and retiring short tweens: the allocation side of the library.
void BM_CreateAndFinishTweens(benchmark::State& state) {
    std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
    for (auto _ : state) {
        for (float& value : values) {
            float* v = &value;
            // With a duration of zero, the single Update below completes the tween, so every
            // iteration starts with none left over and no KillAll is needed.
            engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.0f);
        }
        engine::TweenManager::Update(Frame, Frame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndFinishTweens)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
