#pragma once
// Voices the recipes are made of. Times are in seconds from the start of the buffer, and each
// voice adds itself to what is already there.

#include <functional>

#include "app/tools/synth/dsp.h"

namespace synth {

using Curve = std::function<double(double t)>;  // t: seconds since the voice started

// An oscillator note; frequency and level follow curves of the note's own time.
void Tone(Buffer& buffer, double start, double length, Wave wave, const Curve& frequency, const Curve& level,
          float gain);
// The same through a filter whose cutoff follows a curve (brass, plucked bass, pads).
void FilteredTone(Buffer& buffer, double start, double length, Wave wave, const Curve& frequency,
                  const Curve& level, Filter filter, const Curve& cutoff, float gain);
// Filtered white noise; the filter's cutoff (or centre) follows a curve.
void Noise(Buffer& buffer, Rng& rng, double start, double length, Filter filter, const Curve& cutoff,
           const Curve& level, float gain);
// A struck bell or glockenspiel: inharmonic partials, the higher ones dying sooner.
void Bell(Buffer& buffer, double start, double frequency, double decay, float gain);
// count tiny high bells at random times in [start, end), on notes of the major pentatonic.
void Sparkles(Buffer& buffer, Rng& rng, double start, double end, int count, int lowNote, int highNote,
              float gain);
// A short noise grain, band-passed around a centre: debris, crackle, clicks.
void Grain(Buffer& buffer, Rng& rng, double start, double length, double centre, float gain);

void FilterAll(Buffer& buffer, Filter filter, double cutoff);
void Saturate(Buffer& buffer, float drive);

[[nodiscard]] Curve Constant(double value);
// The nearest note of the C major pentatonic at or above midiNote.
[[nodiscard]] int Pentatonic(int midiNote);

}  // namespace synth
