/*
 * Joins the effect and loop recipes into one list and turns a recipe into WAV samples that can be
 * measured. Render runs the recipe and rounds its signal with dither from a generator seeded by
 * the name. CheckQuality uses Measure to compare finished samples with the limits in the header
 * and returns a message for each rule broken.
 */
#include "app/tools/synth/catalog.h"

#include <algorithm>
#include <cmath>

#include "app/tools/synth/sounds.h"

namespace synth {
namespace {

uint64_t SeedOf(const std::string& name) {
    // FNV-1a: a stable seed per name.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : name) {
        hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
    }
    return hash;
}

std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

}  // namespace

const std::vector<SoundRecipe>& Catalog() {
    static const std::vector<SoundRecipe> catalog = [] {
        std::vector<SoundRecipe> all = EffectSounds();
        for (SoundRecipe& loop : LoopSounds()) {
            all.push_back(std::move(loop));
        }
        return all;
    }();
    return catalog;
}

engine::WavData Render(const SoundRecipe& recipe) {
    const Buffer buffer = recipe.render();
    Rng dither(SeedOf(recipe.name) ^ 0x5A5A5A5Aull);
    return engine::WavData{buffer.rate, 1, recipe.bits, Quantize(buffer, recipe.bits, dither)};
}

SoundStats Measure(const engine::WavData& wav) {
    SoundStats stats;
    if (wav.samples.empty()) {
        // An empty sound keeps its zeros, as there is no sample to read or divide by.
        return stats;
    }
    double sum = 0.0;
    for (int16_t sample : wav.samples) {
        // Dividing by 32768 maps the lowest sample to exactly -1. It suits 8-bit sounds too, as
        // Quantize scales their steps by 256.
        const float x = static_cast<float>(sample) / 32768.0f;
        stats.peak = std::max(stats.peak, std::abs(x));
        sum += x;
    }
    stats.mean = static_cast<float>(sum / static_cast<double>(wav.samples.size()));
    stats.first = static_cast<float>(wav.samples.front()) / 32768.0f;
    stats.last = static_cast<float>(wav.samples.back()) / 32768.0f;
    return stats;
}

std::vector<std::string> CheckQuality(const engine::WavData& wav, bool loop) {
    std::vector<std::string> problems;
    const SoundStats stats = Measure(wav);
    if (stats.peak >= MaxPeak) {
        problems.push_back("peak " + Fixed(stats.peak) + " reaches the clipping limit " + Fixed(MaxPeak));
    }
    if (std::abs(stats.mean) >= MaxMean) {
        problems.push_back("DC offset " + Fixed(stats.mean));
    }
    const float endLimit = loop ? MaxLoopEnd : MaxOneShotEnd;
    if (std::abs(stats.first) > endLimit || std::abs(stats.last) > endLimit) {
        problems.push_back("starts at " + Fixed(stats.first) + " and ends at " + Fixed(stats.last) +
                           ", not near zero");
    }
    // Each end may be within its limit and still not meet the other: 0.04 and -0.04 pass the check
    // above but jump by 0.08, more than 0.05.
    if (loop && std::abs(stats.last - stats.first) > endLimit) {
        problems.push_back("jumps by " + Fixed(stats.last - stats.first) + " where it loops");
    }
    return problems;
}

}  // namespace synth
