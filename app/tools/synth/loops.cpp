#include <cmath>
#include <iterator>
#include <numbers>

#include "app/tools/synth/instruments.h"
#include "app/tools/synth/sounds.h"

namespace synth {
namespace {

using Kind = Filter::Kind;
constexpr double Pi = std::numbers::pi;

// The fan of the fan obstacle: rushing air pulsed by the blades, over a motor hum. Every periodic
// part fits a whole number of cycles into the loop, and the noise is cross-faded into its start.
Buffer Fan() {
    constexpr int rate = 22050;
    constexpr double loop = 0.75;
    constexpr double blades = 12.0;  // pulses per second: 9 in the loop
    Buffer air(rate, loop + 0.1);
    Rng rng(31);
    const auto pulse = [](double t) { return 0.7 + 0.3 * std::cos(2.0 * Pi * blades * t); };
    Noise(air, rng, 0.0, air.Seconds(), Filter(Kind::LowPass, 0.7), Constant(1400.0), pulse, 0.9f);
    Noise(
        air, rng, 0.0, air.Seconds(), Filter(Kind::BandPass, 2.0), Constant(650.0),
        [&pulse](double t) { return pulse(t + 0.02); }, 0.5f);
    CrossfadeTailIntoStart(air, loop);
    Buffer hum(rate, loop);
    Tone(hum, 0.0, loop, Wave::Triangle, Constant(96.0), Constant(1.0), 0.12f);
    Tone(hum, 0.0, loop, Wave::Sine, Constant(192.0), Constant(1.0), 0.05f);
    MixInto(air, hum, 0.0);
    FinishLoop(air, 0.8f);
    return air;
}

// Light wind outdoors: slow gusts over a soft bed, a faint whistle and rustling leaves. Its
// gusts are lowest at the loop point, so even two plays overlapping there sound like one breeze.
Buffer Ambience() {
    constexpr int rate = 11025;
    constexpr double loop = 6.0;
    Buffer wind(rate, loop + 1.0);
    Rng rng(32);
    const auto gust = [](double t) {
        const double slow = std::sin(Pi * t / loop);
        return 0.45 + 0.4 * slow * slow + 0.15 * std::sin(2.0 * Pi * t / 2.0) * slow;
    };
    Filter bed(Kind::LowPass, 0.6);
    Filter body(Kind::LowPass, 0.6);
    for (int i = 0; i < wind.Size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const float x = body.Process(bed.Process(rng.Bipolar(), 500.0, rate), 700.0, rate);
        wind[i] += 1.6f * static_cast<float>(gust(t)) * x;
    }
    Noise(
        wind, rng, 0.0, wind.Seconds(), Filter(Kind::BandPass, 6.0),
        [](double t) { return 850.0 + 250.0 * std::sin(2.0 * Pi * t / 3.0); },
        [&gust](double t) { return gust(t) * gust(t); }, 0.12f);
    for (int i = 0; i < 70; ++i) {
        const double at = wind.Seconds() * rng.Uniform();
        Grain(wind, rng, at, rng.Range(0.01f, 0.04f), rng.Range(2500.0f, 4500.0f),
              0.05f * static_cast<float>(gust(at)) * rng.Uniform());
    }
    CrossfadeTailIntoStart(wind, loop);
    FinishLoop(wind, 0.85f);
    return wind;
}

// The music: cheerful pop at 120 bpm in C major, bass, off-beat chords, a lead and drums, four
// bars (8 s): at 11,025 Hz and 16 bits that is 176 KB, where eight bars would only fit the sound
// budget at 8 bits, with audible hiss. Notes ring past the loop's end into a tail that is
// folded back into its start.
constexpr double Beat = 0.5;
constexpr double Eighth = Beat / 2.0;
constexpr int MusicRate = 11025;

struct Chord {
    int bass;
    int notes[3];
};
constexpr Chord C{48, {60, 64, 67}};
constexpr Chord G{43, {59, 62, 67}};
constexpr Chord Am{45, {60, 64, 69}};
constexpr Chord F{41, {60, 65, 69}};
constexpr Chord Progression[] = {C, G, Am, F};

struct Note {
    int eighth;  // from the start of the loop
    int midi;
    int eighths;  // length
};
constexpr Note Melody[] = {
    {0, 76, 2},  {2, 79, 2},  {4, 81, 1},  {5, 79, 1},  {6, 76, 2},                // C
    {8, 74, 2},  {10, 79, 2}, {12, 74, 1}, {13, 71, 1}, {14, 74, 2},               // G
    {16, 72, 2}, {18, 76, 2}, {20, 81, 2}, {22, 79, 1}, {23, 76, 1},               // Am
    {24, 77, 2}, {26, 76, 1}, {27, 74, 1}, {28, 72, 2}, {30, 71, 1}, {31, 74, 1},  // F, back to the top
};

void Kick(Buffer& b, Rng& rng, double at) {
    Tone(
        b, at, 0.3, Wave::Sine, [](double t) { return Glide(t, 0.05, 150.0, 50.0); },
        [](double t) { return Pluck(t, 0.001, 0.12); }, 0.7f);
    Noise(
        b, rng, at, 0.01, Filter(Kind::LowPass), Constant(3000.0),
        [](double t) { return Pluck(t, 0.0002, 0.003); }, 0.3f);
}

void Snare(Buffer& b, Rng& rng, double at, float gain) {
    Noise(
        b, rng, at, 0.25, Filter(Kind::BandPass, 0.8), Constant(1800.0),
        [](double t) { return Pluck(t, 0.001, 0.06); }, 0.9f * gain);
    Tone(
        b, at, 0.15, Wave::Triangle, Constant(190.0), [](double t) { return Pluck(t, 0.001, 0.04); },
        0.4f * gain);
}

void HiHat(Buffer& b, Rng& rng, double at, float gain) {
    Noise(
        b, rng, at, 0.06, Filter(Kind::HighPass), Constant(3500.0),
        [](double t) { return Pluck(t, 0.0005, 0.015); }, gain);
}

void Bass(Buffer& b, double at, double length, int midi) {
    const double f = NoteFrequency(midi);
    FilteredTone(
        b, at, length + 0.05, Wave::Square, Constant(f),
        [length](double t) { return Adsr(t, 0.005, 0.1, 0.55f, length, 0.04); }, Filter(Kind::LowPass, 1.1),
        [f](double t) { return f * (2.0 + 6.0 * Pluck(t, 0.005, 0.06)); }, 0.42f);
}

void Stab(Buffer& b, double at, const Chord& chord) {
    for (int midi : chord.notes) {
        FilteredTone(
            b, at, 0.2, Wave::Square, Constant(NoteFrequency(midi)),
            [](double t) { return Adsr(t, 0.004, 0.06, 0.35f, 0.09, 0.05); }, Filter(Kind::LowPass),
            Constant(2200.0), 0.07f);
    }
}

void Lead(Buffer& b, double at, double length, int midi) {
    const double f = NoteFrequency(midi);
    const auto frequency = [f](double t) {
        return f *
               (1.0 + 0.005 * std::sin(2.0 * Pi * 6.0 * t) * Smoothstep(0.15f, 0.3f, static_cast<float>(t)));
    };
    const auto level = [length](double t) { return Adsr(t, 0.008, 0.08, 0.7f, length * 0.9, 0.06); };
    Tone(b, at, length + 0.1, Wave::Triangle, frequency, level, 0.28f);
    FilteredTone(b, at, length + 0.1, Wave::Square, frequency, level, Filter(Kind::LowPass), Constant(3000.0),
                 0.08f);
}

Buffer Music() {
    constexpr int bars = static_cast<int>(std::size(Progression));
    constexpr double barLength = 4 * Beat;
    constexpr double loop = bars * barLength;
    Buffer b(MusicRate, loop + 1.5);
    Rng rng(33);
    constexpr int bassPattern[][2] = {{0, 0}, {2, 0}, {3, 12}, {4, 0}, {6, 7}, {7, 12}};
    for (int bar = 0; bar < bars; ++bar) {
        const double start = bar * barLength;
        const Chord& chord = Progression[bar];
        for (double beat : {0.0, 2.0, 2.5}) {
            Kick(b, rng, start + beat * Beat);
        }
        const bool fill = bar == bars - 1;
        Snare(b, rng, start + 1 * Beat, 0.55f);
        Snare(b, rng, start + 3 * Beat, 0.55f);
        if (fill) {
            for (double sixteenth : {3.5, 3.75}) {
                Snare(b, rng, start + sixteenth * Beat, 0.35f);
            }
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            HiHat(b, rng, start + eighth * Eighth, eighth % 2 == 1 ? 0.22f : 0.12f);
        }
        for (const auto& [eighth, offset] : bassPattern) {
            Bass(b, start + eighth * Eighth, Eighth * 0.8, chord.bass + offset);
        }
        for (int beat = 0; beat < 4; ++beat) {
            Stab(b, start + beat * Beat + Eighth, chord);
        }
    }
    for (const Note& note : Melody) {
        Lead(b, note.eighth * Eighth, note.eighths * Eighth, note.midi);
    }
    Reverb(b, 0.1f, 0.7f);
    FoldTailIntoStart(b, loop);
    FinishLoop(b, 0.85f);
    return b;
}

}  // namespace

std::vector<SoundRecipe> LoopSounds() {
    return {
        {"fan", 22050, 16, true, Fan},
        {"music", MusicRate, 16, true, Music},
        {"ambient", 11025, 8, true, Ambience},
    };
}

}  // namespace synth
