#pragma once

#include <vector>

#include "app/tools/synth/catalog.h"

namespace synth {

// One-shot effects: mono, 22,050 Hz, 16-bit.
[[nodiscard]] std::vector<SoundRecipe> EffectSounds();
// Seamless loops: the fan, the music and the ambience.
[[nodiscard]] std::vector<SoundRecipe> LoopSounds();

}  // namespace synth
