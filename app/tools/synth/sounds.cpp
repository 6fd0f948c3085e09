/*
 * Builds the short one-shot effects, one function per sound. Each recipe allocates a buffer
 * measured in seconds, layers voices into it, in many cases shapes the sum with saturation, a
 * filter, echo or reverb, and ends with FinishOneShot. Order matters: a step over the whole buffer
 * touches only what was added before it. Pitch, level and cutoff reach the voices as curves over
 * the note's own time. Recipes share no state, and those needing randomness seed their own Rng, so
 * editing one leaves the draws of the others alone. EffectSounds publishes the recipes as a table.
 */
#include "app/tools/synth/sounds.h"

#include <cmath>
#include <numbers>

#include "app/tools/synth/instruments.h"

namespace synth {
namespace {

constexpr int Rate = 22050;
using Kind = Filter::Kind;

Curve PluckCurve(double attack, double decay) {
    return [attack, decay](double t) { return Pluck(t, attack, decay); };
}

Curve GlideCurve(double duration, double from, double to) {
    return [duration, from, to](double t) { return Glide(t, duration, from, to); };
}

// Rises over [0, rise], holds, falls over [fallStart, fallEnd].
Curve Swell(double rise, double fallStart, double fallEnd) {
    // A rising step times an inverted one: Swell(0.1, 0.12, 0.3) is full at 0.1 s, starts down at
    // 0.12 and is half gone at 0.21. With rise equal to fallStart, as in Grow, there is a peak but
    // no hold; a fall that began before the rise ended would keep the peak below 1.
    return [=](double t) {
        return Smoothstep(0.0f, static_cast<float>(rise), static_cast<float>(t)) *
               (1.0f - Smoothstep(static_cast<float>(fallStart), static_cast<float>(fallEnd),
                                  static_cast<float>(t)));
    };
}

// A bright brass note for fanfares: a saw whose filter opens with the note, vibrato once held.
void Brass(Buffer& b, double start, double length, int note, float gain) {
    const double f = NoteFrequency(note);
    // The voice runs 0.2 s past the held length so that the 0.12 s release can finish. The cutoff
    // follows the pitch, which keeps low and high notes similarly bright: it opens from 1.5 f to
    // about 5.5 f on the attack and settles at 3.5 f, from 1.5 + 4.0 * 0.5.
    FilteredTone(
        b, start, length + 0.2, Wave::Saw,
        [f](double t) {
            // Vibrato of 0.6 %, or about 2.6 Hz either way at 440 Hz. It fades in between 0.12 and
            // 0.3 s, so short notes stay mostly steady.
            return f * (1.0 + 0.006 * std::sin(2.0 * std::numbers::pi * 5.5 * t) *
                                  Smoothstep(0.12f, 0.3f, static_cast<float>(t)));
        },
        [length](double t) { return Adsr(t, 0.015, 0.1, 0.75f, length, 0.12); }, Filter(Kind::LowPass, 0.9),
        [f, length](double t) { return f * (1.5 + 4.0 * Adsr(t, 0.03, 0.15, 0.5f, length, 0.12)); }, gain);
}

// A soft glassy chord pad with a slight chorus from detuned pairs.
void Pad(Buffer& b, double start, double length, std::initializer_list<int> notes, double cutoff,
         float gain) {
    for (int note : notes) {
        // Two copies 0.3 % either side of the note drift in and out of phase: at 440 Hz they sit
        // near 438.7 and 441.3 and beat about 2.6 times a second. A three-note chord therefore
        // sums six voices at the given gain.
        for (double detune : {-0.003, 0.003}) {
            const double f = NoteFrequency(note) * (1.0 + detune);
            FilteredTone(
                b, start, length + 0.4, Wave::Saw, Constant(f),
                [length](double t) { return Adsr(t, 0.01, 0.2, 0.5f, length, 0.35); }, Filter(Kind::LowPass),
                Constant(cutoff), gain);
        }
    }
}

Buffer UiButton() {
    Buffer b(Rate, 0.09);
    Rng rng(11);
    Tone(b, 0.0, 0.09, Wave::Sine, GlideCurve(0.03, 520.0, 880.0), PluckCurve(0.002, 0.022), 1.0f);
    Tone(b, 0.0, 0.09, Wave::Sine, GlideCurve(0.03, 1040.0, 1760.0), PluckCurve(0.001, 0.01), 0.15f);
    Noise(b, rng, 0.0, 0.006, Filter(Kind::HighPass), Constant(3000.0), PluckCurve(0.0002, 0.0015), 0.25f);
    FinishOneShot(b, 0.6f, 0.0005, 0.01);
    return b;
}

// Noise centre and tone climb together for 0.5 s, the tone by two octaves, while the swells peak
// late, so the energy gathers towards the top, where the sparkles lie.
Buffer Grow() {
    Buffer b(Rate, 0.65);
    Rng rng(12);
    Noise(b, rng, 0.0, 0.65, Filter(Kind::BandPass, 1.2), GlideCurve(0.5, 300.0, 3500.0),
          Swell(0.45, 0.45, 0.65), 0.9f);
    Tone(b, 0.0, 0.65, Wave::Triangle, GlideCurve(0.5, 220.0, 880.0), Swell(0.3, 0.4, 0.6), 0.3f);
    Sparkles(b, rng, 0.25, 0.55, 10, 84, 100, 0.22f);
    Reverb(b, 0.25f, 0.75f);
    FinishOneShot(b, 0.85f, 0.002, 0.06);
    return b;
}

// The reverse gesture to Grow: both glides fall, the swells peak early, and three bells step down
// through notes 91, 88 and 84 at 0.02, 0.10 and 0.18 s.
Buffer Shrink() {
    Buffer b(Rate, 0.55);
    Rng rng(13);
    Noise(b, rng, 0.0, 0.55, Filter(Kind::BandPass, 1.2), GlideCurve(0.45, 3500.0, 250.0),
          Swell(0.08, 0.25, 0.55), 0.9f);
    Tone(b, 0.0, 0.55, Wave::Triangle, GlideCurve(0.45, 900.0, 200.0), Swell(0.05, 0.25, 0.5), 0.3f);
    const int twinkle[] = {91, 88, 84};
    for (int i = 0; i < 3; ++i) {
        Bell(b, 0.02 + 0.08 * i, NoteFrequency(twinkle[i]), 0.08, 0.15f);
    }
    Reverb(b, 0.2f, 0.7f);
    FinishOneShot(b, 0.85f, 0.002, 0.06);
    return b;
}

Buffer TransformCloud() {
    Buffer b(Rate, 0.45);
    Rng rng(14);
    Noise(b, rng, 0.0, 0.45, Filter(Kind::LowPass), GlideCurve(0.3, 5000.0, 300.0), PluckCurve(0.008, 0.09),
          1.0f);
    Noise(b, rng, 0.0, 0.45, Filter(Kind::BandPass, 0.8), Constant(1200.0), PluckCurve(0.02, 0.12), 0.3f);
    Tone(b, 0.0, 0.3, Wave::Sine, GlideCurve(0.12, 160.0, 70.0), PluckCurve(0.004, 0.06), 0.6f);
    Reverb(b, 0.2f, 0.7f);
    FinishOneShot(b, 0.8f, 0.002, 0.05);
    return b;
}

Buffer WallBreak() {
    Buffer b(Rate, 0.7);
    Rng rng(15);
    Tone(b, 0.0, 0.6, Wave::Sine, GlideCurve(0.15, 110.0, 42.0), PluckCurve(0.002, 0.12), 1.0f);
    Noise(b, rng, 0.0, 0.3, Filter(Kind::LowPass), GlideCurve(0.2, 8000.0, 800.0), PluckCurve(0.001, 0.05),
          0.9f);
    // The crunch: the impact driven into soft clipping before the debris falls.
    Saturate(b, 2.5f);
    for (int i = 0; i < 40; ++i) {
        const float u = rng.Uniform();
        // Squaring a single draw crowds the debris towards the impact: u = 0.5 gives 0.17 s, so
        // about half of the grains fall in the first quarter of the range, and u = 1 gives 0.58 s,
        // inside the 0.7 s buffer.
        const double at = 0.03 + 0.55 * u * u;
        Grain(b, rng, at, rng.Range(0.006f, 0.02f), rng.Range(800.0f, 4500.0f),
              0.5f * (1.0f - static_cast<float>(at) / 0.7f));
    }
    for (int i = 0; i < 6; ++i) {
        Grain(b, rng, rng.Range(0.05f, 0.4f), 0.03, rng.Range(300.0f, 700.0f), 0.5f);
    }
    Reverb(b, 0.15f, 0.7f);
    FinishOneShot(b, 0.9f, 0.001, 0.05);
    return b;
}

Buffer WallHit() {
    Buffer b(Rate, 0.35);
    Rng rng(16);
    Tone(b, 0.0, 0.35, Wave::Sine, GlideCurve(0.08, 120.0, 55.0), PluckCurve(0.002, 0.08), 1.0f);
    Noise(b, rng, 0.0, 0.15, Filter(Kind::LowPass), Constant(700.0), PluckCurve(0.001, 0.025), 0.7f);
    Tone(b, 0.0, 0.1, Wave::Sine, Constant(230.0), PluckCurve(0.001, 0.02), 0.2f);
    FinishOneShot(b, 0.85f, 0.001, 0.04);
    return b;
}

Buffer Collect() {
    Buffer b(Rate, 0.35);
    Bell(b, 0.0, NoteFrequency(88), 0.12, 0.7f);
    Bell(b, 0.045, NoteFrequency(95), 0.16, 0.8f);
    Reverb(b, 0.15f, 0.6f);
    FinishOneShot(b, 0.8f, 0.001, 0.05);
    return b;
}

Buffer CollectWrong() {
    Buffer b(Rate, 0.3);
    const auto level = [](double t) { return Adsr(t, 0.005, 0.05, 0.6f, 0.15, 0.08); };
    Tone(b, 0.0, 0.3, Wave::Triangle, GlideCurve(0.2, 220.0, 150.0), level, 0.8f);
    Tone(b, 0.0, 0.3, Wave::Square, GlideCurve(0.2, 220.0, 150.0), level, 0.15f);
    // Runs over the finished sum, so it rounds off the upper harmonics of both tones; a tone added
    // below this line would stay unfiltered.
    FilterAll(b, Filter(Kind::LowPass), 1500.0);
    FinishOneShot(b, 0.7f, 0.002, 0.04);
    return b;
}

Buffer Crush() {
    Buffer b(Rate, 0.3);
    Rng rng(17);
    Noise(b, rng, 0.0, 0.3, Filter(Kind::BandPass, 4.0), GlideCurve(0.12, 2200.0, 250.0),
          PluckCurve(0.002, 0.07), 1.2f);
    Noise(b, rng, 0.05, 0.2, Filter(Kind::BandPass, 5.0), GlideCurve(0.1, 1400.0, 400.0),
          PluckCurve(0.005, 0.04), 0.5f);
    Tone(b, 0.0, 0.2, Wave::Sine, GlideCurve(0.05, 420.0, 90.0), PluckCurve(0.001, 0.04), 0.8f);
    Noise(b, rng, 0.0, 0.05, Filter(Kind::LowPass), Constant(1200.0), PluckCurve(0.0005, 0.01), 0.5f);
    // Comes after all four layers, so they are driven together and distort against each other;
    // WallBreak clips only its impact.
    Saturate(b, 1.5f);
    FinishOneShot(b, 0.85f, 0.001, 0.04);
    return b;
}

// The two-note ding of a coin, at a pitch (midi note of its second, longer note).
void Ding(Buffer& b, double at, int note, float gain) {
    const double first = NoteFrequency(note - 5);
    const double second = NoteFrequency(note);
    // Held 0.06 s plus a 0.01 s release ends at 0.07 s, just when the second note enters, so the
    // two meet without a gap.
    const auto shortLevel = [](double t) { return Adsr(t, 0.002, 0.03, 0.7f, 0.06, 0.01); };
    Tone(b, at, 0.08, Wave::Sine, Constant(first), shortLevel, 0.6f * gain);
    Tone(b, at, 0.08, Wave::Sine, Constant(3.0 * first), shortLevel, 0.12f * gain);
    Tone(b, at + 0.07, 0.5, Wave::Sine, Constant(second), PluckCurve(0.002, 0.14), 0.7f * gain);
    Tone(b, at + 0.07, 0.3, Wave::Sine, Constant(2.0 * second), PluckCurve(0.002, 0.07), 0.2f * gain);
    Tone(b, at + 0.07, 0.2, Wave::Sine, Constant(3.0 * second), PluckCurve(0.002, 0.04), 0.1f * gain);
}

Buffer Coin() {
    Buffer b(Rate, 0.45);
    Ding(b, 0.0, 88, 1.0f);
    Reverb(b, 0.12f, 0.6f);
    FinishOneShot(b, 0.8f, 0.001, 0.05);
    return b;
}

Buffer CoinsMany() {
    Buffer b(Rate, 0.75);
    Rng rng(18);
    for (int i = 0; i < 14; ++i) {
        // An exponent below 1 makes the coins come faster and faster: the first gap is about 58 ms
        // and the last about 28 ms, before up to 10 ms of jitter. Dividing by 13.0, one less than
        // the count, puts the last coin at 0.45 s and avoids integer division.
        const double at = 0.45 * std::pow(i / 13.0, 0.8) + 0.01 * rng.Uniform();
        // Snapping to the pentatonic keeps random neighbours consonant: 85 becomes 86 and 95
        // becomes 96.
        Ding(b, at, Pentatonic(84 + rng.Below(12)), 0.55f + 0.3f * rng.Uniform());
    }
    Reverb(b, 0.2f, 0.7f);
    FinishOneShot(b, 0.85f, 0.001, 0.06);
    return b;
}

Buffer LevelWin() {
    Buffer b(Rate, 1.2);
    Rng rng(19);
    const int pickup[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        Brass(b, 0.1 * i, 0.08, pickup[i], 0.3f);
        Noise(b, rng, 0.1 * i, 0.08, Filter(Kind::BandPass, 1.0), Constant(2000.0), PluckCurve(0.001, 0.03),
              0.25f);
    }
    Brass(b, 0.3, 0.12, 79, 0.3f);
    for (int note : {72, 76, 79, 84}) {
        Brass(b, 0.45, 0.5, note, 0.22f);
    }
    Tone(b, 0.45, 0.6, Wave::Sine, GlideCurve(0.2, 65.0, 55.0), PluckCurve(0.002, 0.2), 0.6f);
    Noise(b, rng, 0.45, 0.75, Filter(Kind::HighPass), Constant(5000.0), PluckCurve(0.002, 0.3), 0.15f);
    Sparkles(b, rng, 0.5, 0.9, 8, 96, 108, 0.12f);
    Reverb(b, 0.2f, 0.8f);
    FinishOneShot(b, 0.89f, 0.001, 0.12);
    return b;
}

Buffer LevelFail() {
    Buffer b(Rate, 1.2);
    const int notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const double start = 0.24 * i;
        const double length = last ? 0.34 : 0.2;
        const double f = NoteFrequency(notes[i]);
        const auto frequency = [f, last](double t) {
            const double vibrato = last ? 0.012 * std::sin(2.0 * std::numbers::pi * 5.0 * t) : 0.0;
            // Only the last note wavers and sags: it slides to 0.94 of its pitch over 0.4 s, a
            // little more than a semitone, from about 330 to 310 Hz.
            const double sag = last ? Glide(t, 0.4, 1.0, 0.94) : 1.0;
            return f * sag * (1.0 + vibrato);
        };
        // A muted-trumpet "wah": the filter opens and closes with each note.
        FilteredTone(
            b, start, length + 0.1, Wave::Saw, frequency,
            [length](double t) { return Adsr(t, 0.02, 0.08, 0.7f, length, 0.08); },
            Filter(Kind::LowPass, 2.0),
            [f, length](double t) {
                // Half a sine lifts the cutoff from 1.2 f to 4.2 f and back. The voice outlasts
                // length + 0.05, so the clamp holds the filter at 1.2 f from there; without it a
                // 0.2 s note would end on a ratio of 1.2 and a negative cutoff.
                return f * (1.2 + 3.0 * std::sin(std::numbers::pi * std::min(1.0, t / (length + 0.05))));
            },
            0.5f);
    }
    Reverb(b, 0.15f, 0.7f);
    FinishOneShot(b, 0.8f, 0.002, 0.08);
    return b;
}

Buffer Summary() {
    Buffer b(Rate, 0.8);
    const int arpeggio[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Bell(b, 0.08 * i, NoteFrequency(arpeggio[i]), 0.25, 0.5f);
        Tone(b, 0.08 * i, 0.3, Wave::Triangle, Constant(NoteFrequency(arpeggio[i] - 12)),
             PluckCurve(0.002, 0.08), 0.3f);
    }
    Bell(b, 0.36, NoteFrequency(88), 0.35, 0.5f);
    Bell(b, 0.36, NoteFrequency(91), 0.35, 0.4f);
    Pad(b, 0.0, 0.45, {60, 64, 67}, 1800.0, 0.05f);
    Reverb(b, 0.25f, 0.75f);
    FinishOneShot(b, 0.85f, 0.001, 0.1);
    return b;
}

Buffer Reward() {
    Buffer b(Rate, 0.8);
    Rng rng(20);
    Pad(b, 0.0, 0.4, {72, 76, 79, 83, 86}, 2500.0, 0.06f);
    for (int note : {84, 88, 91}) {
        Bell(b, 0.0, NoteFrequency(note), 0.3, 0.35f);
    }
    Sparkles(b, rng, 0.05, 0.6, 16, 96, 110, 0.18f);
    Reverb(b, 0.3f, 0.8f);
    FinishOneShot(b, 0.85f, 0.002, 0.1);
    return b;
}

Buffer Unlock() {
    Buffer b(Rate, 0.8);
    Rng rng(21);
    const int notes[] = {72, 76, 79, 83, 84, 88, 91, 95, 96};
    // Nine notes, matching the loop bound, start 45 ms apart and grow in gain from 0.3 to 0.7, so
    // the run leans into its top note.
    for (int i = 0; i < 9; ++i) {
        Bell(b, 0.045 * i, NoteFrequency(notes[i]), 0.18, 0.3f + 0.05f * static_cast<float>(i));
    }
    Sparkles(b, rng, 0.4, 0.6, 8, 100, 112, 0.15f);
    // Ahead of the reverb, so the repeats are reverberated too.
    Echo(b, 0.09, 0.3f, 0.35f);
    Reverb(b, 0.3f, 0.8f);
    FinishOneShot(b, 0.85f, 0.001, 0.1);
    return b;
}

Buffer Featured() {
    Buffer b(Rate, 0.05);
    Rng rng(22);
    Tone(b, 0.0, 0.05, Wave::Sine, Constant(1800.0), PluckCurve(0.0005, 0.006), 0.8f);
    Noise(b, rng, 0.0, 0.02, Filter(Kind::BandPass, 3.0), Constant(2600.0), PluckCurve(0.0002, 0.003), 0.6f);
    FinishOneShot(b, 0.5f, 0.0003, 0.005);
    return b;
}

Buffer Swipe() {
    Buffer b(Rate, 0.3);
    Rng rng(23);
    // One curve drives both loudness and filter centre, so the whoosh is brightest when loudest:
    // 500 Hz at silence, 3000 Hz at full level.
    const Curve level = Swell(0.1, 0.12, 0.3);
    Noise(
        b, rng, 0.0, 0.3, Filter(Kind::BandPass, 1.5),
        [level](double t) { return 500.0 + 2500.0 * level(t); }, level, 1.0f);
    Noise(b, rng, 0.0, 0.3, Filter(Kind::LowPass), Constant(600.0), level, 0.4f);
    FinishOneShot(b, 0.75f, 0.002, 0.03);
    return b;
}

Buffer Firework() {
    Buffer b(Rate, 0.8);
    Rng rng(24);
    Tone(b, 0.0, 0.2, Wave::Sine, GlideCurve(0.06, 300.0, 80.0), PluckCurve(0.001, 0.05), 0.9f);
    Noise(b, rng, 0.0, 0.2, Filter(Kind::LowPass), GlideCurve(0.1, 6000.0, 1000.0), PluckCurve(0.0005, 0.03),
          0.8f);
    for (int i = 0; i < 60; ++i) {
        const double at = 0.08 + 0.6 * rng.Uniform();
        // Falls from 1 at the burst to about 0.14 at 0.68 s, the latest start; a further random
        // factor of 0.4 to 1 keeps the crackle uneven.
        const float fade = 1.0f - static_cast<float>((at - 0.08) / 0.7);
        Grain(b, rng, at, rng.Range(0.002f, 0.006f), rng.Range(2000.0f, 7000.0f),
              0.4f * fade * (0.4f + 0.6f * rng.Uniform()));
    }
    Reverb(b, 0.3f, 0.8f);
    FinishOneShot(b, 0.85f, 0.0005, 0.08);
    return b;
}

Buffer Revive() {
    Buffer b(Rate, 0.8);
    Rng rng(25);
    for (int note : {60, 64, 67}) {
        // Gliding from f / 2 to f means the chord begins on the listed notes and lands an octave
        // higher at 0.5 s, just as the bells below come in.
        const double f = NoteFrequency(note + 12);
        FilteredTone(
            b, 0.0, 0.8, Wave::Saw, GlideCurve(0.5, f / 2.0, f),
            [](double t) { return Adsr(t, 0.05, 0.2, 0.8f, 0.55, 0.2); }, Filter(Kind::LowPass),
            GlideCurve(0.5, 600.0, 5000.0), 0.18f);
    }
    for (int note : {84, 88, 91}) {
        Bell(b, 0.5, NoteFrequency(note), 0.25, 0.3f);
    }
    Sparkles(b, rng, 0.4, 0.7, 10, 96, 108, 0.15f);
    Reverb(b, 0.25f, 0.75f);
    FinishOneShot(b, 0.85f, 0.005, 0.08);
    return b;
}

Buffer CurrencyChanged() {
    Buffer b(Rate, 0.1);
    Bell(b, 0.0, NoteFrequency(100), 0.03, 1.0f);
    Bell(b, 0.02, NoteFrequency(107), 0.025, 0.6f);
    FinishOneShot(b, 0.55f, 0.0005, 0.02);
    return b;
}

}  // namespace

// Nothing is rendered here; the table only holds the functions. They are local to this file, so a
// recipe left out cannot be reached from outside. LoopSounds passes true where these pass false.
std::vector<SoundRecipe> EffectSounds() {
    return {
        {"ui_button", Rate, 16, false, UiButton},
        {"grow", Rate, 16, false, Grow},
        {"shrink", Rate, 16, false, Shrink},
        {"transform_cloud", Rate, 16, false, TransformCloud},
        {"wall_break", Rate, 16, false, WallBreak},
        {"wall_hit", Rate, 16, false, WallHit},
        {"collect", Rate, 16, false, Collect},
        {"collect_wrong", Rate, 16, false, CollectWrong},
        {"crush", Rate, 16, false, Crush},
        {"coin", Rate, 16, false, Coin},
        {"coins_many", Rate, 16, false, CoinsMany},
        {"level_win", Rate, 16, false, LevelWin},
        {"level_fail", Rate, 16, false, LevelFail},
        {"summary", Rate, 16, false, Summary},
        {"reward", Rate, 16, false, Reward},
        {"unlock", Rate, 16, false, Unlock},
        {"featured", Rate, 16, false, Featured},
        {"swipe", Rate, 16, false, Swipe},
        {"firework", Rate, 16, false, Firework},
        {"revive", Rate, 16, false, Revive},
        {"currency_changed", Rate, 16, false, CurrencyChanged},
    };
}

}  // namespace synth
