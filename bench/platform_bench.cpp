// bench-libraries: engine_platform engine_input
// Costs of the preference store (a save is durable: two flushes to the disk) and of one input frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/preference_file.h"
#include "engine/platform/preference_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The game's own keys, with saved sets of a realistic size; `padding` bytes more make a big store.
PreferenceEntries GameEntries(std::size_t padding) {
    // Forty entries with values from 0 to 39 * 37 = 1443, so the text is the same on each call and
    // file sizes can be compared between runs.
    std::string gameState = "{\n  \"Savables\": [\n";
    for (int i = 0; i < 40; ++i) {
        gameState += "    {\n      \"$type\": \"Savable" + std::to_string(i) +
                     ", GameModule\",\n      \"Value\": " + std::to_string(i * 37) + "\n    },\n";
    }
    gameState += "  ]\n}";
    PreferenceEntries entries{
        {"DefaultGameState", gameState},
        {"DefaultSettings", std::string(300, 's')},
        {"LastSession", std::string("12/23/2026 14:50:00")},
        {"ConsecutiveDaysCount", 3},
        {"Rated", 1},
    };
    // With no padding the key is left out altogether, so the row with argument 0 measures the
    // game's keys alone.
    if (padding > 0) {
        entries.emplace("Padding", std::string(padding, 'p'));
    }
    return entries;
}

class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable string of its own.
        std::string pattern = (fs::temp_directory_path() / "sizeshift-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) != nullptr ? pattern : fs::temp_directory_path().string();
    }
    ~TemporaryFolder() {
        // The overload with an error code is used because a file system error thrown out of a
        // destructor would end the process.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Fills a store backed by a file in a temporary folder, then times setting one integer and saving.
// The filling is outside the loop, so its cost isn't counted.
void BM_PreferenceStoreSave(benchmark::State& state) {
    TemporaryFolder folder;
    PreferenceStore::Open((folder.path / "prefs.txt").string());
    for (const auto& [key, value] : GameEntries(static_cast<std::size_t>(state.range(0)))) {
        // get_if gives null for an entry that isn't a string, and the other branch then reads an
        // int. A third value type in the entries would make std::get throw here.
        if (const std::string* text = std::get_if<std::string>(&value)) {
            PreferenceStore::SetString(key, *text);
        } else {
            PreferenceStore::SetInt(key, std::get<int>(value));
        }
    }
    // Formatting the same entries once more gives the size used for the throughput and the
    // file_bytes counter, without touching the disk.
    std::size_t bytes = FormatPreferenceFile(GameEntries(static_cast<std::size_t>(state.range(0)))).size();
    for (auto _ : state) {
        PreferenceStore::SetInt("Rated", static_cast<int>(state.iterations() % 2));
        if (!PreferenceStore::Save()) {
            state.SkipWithError("save failed");
            // SkipWithError doesn't leave a range-based loop by itself, so the break is needed.
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<benchmark::IterationCount>(bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    // The store is global, so it's taken off the file before the folder's destructor deletes it at
    // the end of the function.
    PreferenceStore::OpenInMemory();
}
// A save spends much of its time waiting for the disk, which CPU time would miss; hence the wall
// clock. The second argument adds 1,048,576 bytes of padding.
BENCHMARK(BM_PreferenceStoreSave)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saves a file with two keys once, then opens that same path in each iteration. The lookup after
// the open is part of the timed work.
void BM_PreferenceStoreOpen(benchmark::State& state) {
    TemporaryFolder folder;
    const std::string path = (folder.path / "prefs.txt").string();
    PreferenceStore::Open(path);
    PreferenceStore::SetString("Padding", std::string(static_cast<std::size_t>(state.range(0)), 'p'));
    PreferenceStore::SetString("DefaultGameState",
                               std::get<std::string>(GameEntries(0).at("DefaultGameState")));
    PreferenceStore::Save();
    for (auto _ : state) {
        PreferenceStore::Open(path);
        benchmark::DoNotOptimize(PreferenceStore::HasKey("Padding"));
    }
    // The size is that of the file on disk, so it has to be read while the folder still exists.
    state.SetBytesProcessed(state.iterations() * static_cast<benchmark::IterationCount>(fs::file_size(path)));
    PreferenceStore::OpenInMemory();
}
BENCHMARK(BM_PreferenceStoreOpen)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// Formatting happens once before the loop, so this is the parser's cost on bytes in memory, with
// no disk access. Each iteration also destroys its result, so freeing the entries is included.
void BM_PreferenceFileParse(benchmark::State& state) {
    const std::string bytes = FormatPreferenceFile(GameEntries(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        PreferenceParseResult parsed = ParsePreferenceFile(bytes);
        benchmark::DoNotOptimize(parsed.entries.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<benchmark::IterationCount>(bytes.size()));
}
BENCHMARK(BM_PreferenceFileParse)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// One frame of a two-finger gesture: begin the frame, feed the moves, read what a gesture reader reads.
void BM_InputFrameWithTwoTouches(benchmark::State& state) {
    // Input is shared state: the reset here drops what an earlier benchmark left, and the one at
    // the end lifts both fingers for the next.
    Input::Reset();
    // Both touches begin before the timing, so the loop measures moves alone. The first timed
    // frame takes y from 100 to 101.
    Input::FeedTouch(0, TouchPhase::Began, {100, 100});
    Input::FeedTouch(1, TouchPhase::Began, {300, 100});
    float y = 100.0f;
    for (auto _ : state) {
        Input::BeginFrame();
        y += 1.0f;
        Input::FeedTouch(0, TouchPhase::Moved, {100, y});
        Input::FeedTouch(1, TouchPhase::Moved, {300, y});
        benchmark::DoNotOptimize(Input::GetMouseButtonDown(0));
        benchmark::DoNotOptimize(Input::MousePosition());
        for (int i = 0; i < Input::TouchCount(); ++i) {
            benchmark::DoNotOptimize(Input::GetTouch(i));
        }
    }
    Input::Reset();
}
BENCHMARK(BM_InputFrameWithTwoTouches);

}  // namespace
}  // namespace engine

// Written out instead of BENCHMARK_MAIN because the log's echo to stderr has to be off before the
// first benchmark runs, or its output would mix with the report and add to the times.
int main(int argc, char** argv) {
    engine::Log::SetEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
