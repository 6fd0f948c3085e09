// synth: renders every sound of the game into WAV files.
//
//   synth --out content/sounds     writes the files (and nothing else)
//   synth --check content/sounds   renders twice, and fails unless both renders are identical,
//                                  every sound passes its quality checks, the folder holds
//                                  exactly these bytes and the whole set fits its budget

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/tools/synth/catalog.h"
#include "engine/core/content_error.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes free of newline translation. A file that cannot be opened yields an
// empty vector, not an error.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The byte count comes from the caller because it has two sources: the size on disk when writing,
// the encoded size when checking.
void PrintRow(const synth::SoundRecipe& recipe, const engine::WavData& wav, size_t bytes) {
    const synth::SoundStats stats = synth::Measure(wav);
    std::printf("%-18s %6d Hz %2d-bit %s %6.3f s %8zu bytes  peak %.3f  dc %+.4f\n", recipe.name.c_str(),
                wav.sampleRate, wav.bitsPerSample, recipe.loop ? "loop" : "once",
                static_cast<double>(wav.samples.size()) / wav.sampleRate, bytes,
                static_cast<double>(stats.peak), static_cast<double>(stats.mean));
}

// Files are written before the budget is judged, so a set that is too large is still on disk when
// this returns 1. An exception part-way leaves the earlier files in place.
int Write(const fs::path& folder) {
    fs::create_directories(folder);
    size_t total = 0;
    for (const synth::SoundRecipe& recipe : synth::Catalog()) {
        const engine::WavData wav = synth::Render(recipe);
        const fs::path path = folder / (recipe.name + ".wav");
        engine::WriteWavFile(path.string(), wav);
        const size_t bytes = fs::file_size(path);
        total += bytes;
        PrintRow(recipe, wav, bytes);
    }
    std::printf("total %zu bytes (budget %zu)\n", total, synth::SoundBudgetBytes);
    return total <= synth::SoundBudgetBytes ? 0 : 1;
}

// Collects problems instead of stopping at the first, so one run reports on the whole catalog. It
// writes nothing to the folder.
int Check(const fs::path& folder) {
    int problems = 0;
    const auto report = [&problems](const std::string& name, const std::string& problem) {
        std::fprintf(stderr, "synth: %s: %s\n", name.c_str(), problem.c_str());
        ++problems;
    };
    size_t total = 0;
    for (const synth::SoundRecipe& recipe : synth::Catalog()) {
        const engine::WavData wav = synth::Render(recipe);
        const std::vector<uint8_t> bytes = engine::EncodeWav(wav);
        // Comparing encoded bytes covers the header as well as the samples, and the same bytes
        // then serve for the comparison with the file.
        if (engine::EncodeWav(synth::Render(recipe)) != bytes) {
            report(recipe.name, "two renders differ: the recipe is not deterministic");
        }
        for (const std::string& problem : synth::CheckQuality(wav, recipe.loop)) {
            report(recipe.name, problem);
        }
        const fs::path path = folder / (recipe.name + ".wav");
        // Existence is tested first because ReadFile returns nothing for a missing file, which
        // would otherwise be reported as a difference.
        if (!fs::exists(path)) {
            report(recipe.name, "missing from " + folder.string() + "; run scripts/make_sounds");
        } else if (ReadFile(path) != bytes) {
            report(recipe.name, "the file differs from a fresh render; run scripts/make_sounds");
        }
        total += bytes.size();
        PrintRow(recipe, wav, bytes.size());
    }
    // A total equal to the budget passes, the same limit that Write applies.
    if (total > synth::SoundBudgetBytes) {
        report("all sounds", std::to_string(total) + " bytes exceed the budget of " +
                                 std::to_string(synth::SoundBudgetBytes));
    }
    std::printf("total %zu bytes (budget %zu), %d problem(s)\n", total, synth::SoundBudgetBytes, problems);
    return problems == 0 ? 0 : 1;
}

}  // namespace

// The exit status is 0 for success, 1 when a budget, check or exception fails the run, and 2 for
// wrong arguments, so a calling script can tell misuse from a bad sound set.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 2 || (args[0] != "--out" && args[0] != "--check")) {
        std::fprintf(stderr, "usage: synth --out FOLDER | --check FOLDER\n");
        return 2;
    }
    try {
        // Both modes run inside the try, so a filesystem error or another standard exception from
        // rendering ends as a message and status 1.
        return args[0] == "--out" ? Write(args[1]) : Check(args[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "synth: %s\n", error.what());
        return 1;
    }
}
