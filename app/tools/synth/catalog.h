#pragma once
// Every sound of the game, by file name, with the format it ships in and its recipe.

#include <functional>
#include <string>
#include <vector>

#include "app/tools/synth/dsp.h"
#include "engine/audio/wav_file.h"

namespace synth {

struct SoundRecipe {
    std::string name;  // the file is <name>.wav
    int rate = 22050;
    int bits = 16;
    bool loop = false;
    std::function<Buffer()> render;  // the finished signal, peak and ends already set
};

[[nodiscard]] const std::vector<SoundRecipe>& Catalog();
// The WAV data of one sound; the dither is seeded from its name, so output never varies.
[[nodiscard]] engine::WavData Render(const SoundRecipe& recipe);

// What a shipped sound must satisfy: no clipping, no DC offset, ends on zero (loops: ends that
// meet). Returns the problems found, empty when the sound is fine.
struct SoundStats {
    float peak = 0.0f;
    float mean = 0.0f;
    float first = 0.0f;
    float last = 0.0f;
};
[[nodiscard]] SoundStats Measure(const engine::WavData& wav);
[[nodiscard]] std::vector<std::string> CheckQuality(const engine::WavData& wav, bool loop);

constexpr float MaxPeak = 0.95f;
constexpr float MaxMean = 0.01f;
constexpr float MaxOneShotEnd = 0.01f;
constexpr float MaxLoopEnd = 0.05f;
// Everything in content/sounds together.
constexpr size_t SoundBudgetBytes = 2048 * 1024;

}  // namespace synth
