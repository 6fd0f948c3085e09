/*
 * Adds oscillator, noise and bell voices into a shared buffer, and offers two passes that rework
 * the whole buffer in place. Each voice turns its start and length into sample indexes, then
 * evaluates its curves once per sample at the voice's own time. Bell is built from Tone, Sparkles
 * from Bell, and Grain from Noise, so their bounds handling sits in the two inner loops. Since
 * voices add, FilterAll and Saturate affect just what was mixed before they run.
 */
#include "app/tools/synth/instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Tone(Buffer& buffer, double start, double length, Wave wave, const Curve& frequency, const Curve& level,
          float gain) {
    Oscillator oscillator(wave);
    const int first = buffer.Index(start);
    const int count = buffer.Index(length);
    for (int i = 0; i < count && first + i < buffer.Size(); ++i) {
        const double t = static_cast<double>(i) / buffer.rate;
        const float sample = oscillator.Next(frequency(t), buffer.rate);
        // The check comes after the oscillator has advanced, so a voice with a negative start
        // enters at the right phase instead of starting afresh at index 0.
        if (first + i >= 0) {
            buffer[first + i] += gain * static_cast<float>(level(t)) * sample;
        }
    }
}

void FilteredTone(Buffer& buffer, double start, double length, Wave wave, const Curve& frequency,
                  const Curve& level, Filter filter, const Curve& cutoff, float gain) {
    Oscillator oscillator(wave);
    const int first = buffer.Index(start);
    const int count = buffer.Index(length);
    for (int i = 0; i < count && first + i < buffer.Size(); ++i) {
        const double t = static_cast<double>(i) / buffer.rate;
        // The filter was passed by value, so its history belongs to this note; it must see
        // consecutive samples, hence it runs even when the result falls before the buffer.
        const float sample =
            filter.Process(oscillator.Next(frequency(t), buffer.rate), cutoff(t), buffer.rate);
        if (first + i >= 0) {
            buffer[first + i] += gain * static_cast<float>(level(t)) * sample;
        }
    }
}

void Noise(Buffer& buffer, Rng& rng, double start, double length, Filter filter, const Curve& cutoff,
           const Curve& level, float gain) {
    const int first = buffer.Index(start);
    const int count = buffer.Index(length);
    // Stopping at the buffer's end also stops drawing from rng, so changing a buffer's length can
    // shift the random values that later voices get.
    for (int i = 0; i < count && first + i < buffer.Size(); ++i) {
        const double t = static_cast<double>(i) / buffer.rate;
        const float sample = filter.Process(rng.Bipolar(), cutoff(t), buffer.rate);
        if (first + i >= 0) {
            buffer[first + i] += gain * static_cast<float>(level(t)) * sample;
        }
    }
}

void Bell(Buffer& buffer, double start, double frequency, double decay, float gain) {
    struct Partial {
        double ratio;
        float level;
        double decayShare;
    };
    static constexpr Partial partials[] = {
        {1.0, 1.0f, 1.0}, {2.0, 0.35f, 0.6}, {3.01, 0.18f, 0.4}, {4.17, 0.1f, 0.25}};
    for (const Partial& partial : partials) {
        const double f = frequency * partial.ratio;
        // Leaves out partials close to half the sample rate, where they would alias. At 22050 Hz
        // the limit is 9922.5 Hz, so a 2400 Hz bell loses its 4.17 partial at 10008 Hz.
        if (f > 0.45 * buffer.rate) {
            continue;
        }
        const double tau = decay * partial.decayShare;
        // Eight time constants bring the decay to about 0.0003 of its peak, so the cut is
        // inaudible; the 4 s cap bounds the work for long decays.
        Tone(
            buffer, start, std::min(8.0 * tau, 4.0), Wave::Sine, Constant(f),
            [tau](double t) { return Pluck(t, 0.002, tau); }, gain * partial.level);
    }
}

void Sparkles(Buffer& buffer, Rng& rng, double start, double end, int count, int lowNote, int highNote,
              float gain) {
    for (int i = 0; i < count; ++i) {
        const double at = start + (end - start) * rng.Uniform();
        // The max keeps Below from dividing by zero when the range is empty. highNote is excluded
        // from the draw, yet snapping upward can still reach it: from 84 to 100, a draw of 99
        // becomes 100.
        const int note = Pentatonic(lowNote + rng.Below(std::max(1, highNote - lowNote)));
        Bell(buffer, at, NoteFrequency(note), 0.05 + 0.05 * rng.Uniform(),
             gain * (0.5f + 0.5f * rng.Uniform()));
    }
}

void Grain(Buffer& buffer, Rng& rng, double start, double length, double centre, float gain) {
    Noise(
        buffer, rng, start, length, Filter(Filter::Kind::BandPass, 2.0), Constant(centre),
        [length](double t) { return Pluck(t, 0.0005, length / 4.0); }, gain);
}

void FilterAll(Buffer& buffer, Filter filter, double cutoff) {
    for (float& x : buffer.samples) {
        x = filter.Process(x, cutoff, buffer.rate);
    }
}

void Saturate(Buffer& buffer, float drive) {
    for (float& x : buffer.samples) {
        x = SoftClip(x * drive) / drive;
    }
}

Curve Constant(double value) {
    return [value](double) { return value; };
}

int Pentatonic(int midiNote) {
    static constexpr int steps[] = {0, 2, 4, 7, 9};
    const int octave = midiNote / 12;
    const int within = midiNote % 12;
    for (int step : steps) {
        if (step >= within) {
            return octave * 12 + step;
        }
    }
    // Reached when the note is 10 or 11 semitones above a C, past the last step: 71 gives octave 5
    // and within 11, so the answer is 72.
    return (octave + 1) * 12;
}

}  // namespace synth
