#include <cmath>
#include <iterator>
#include <numbers>
#include <span>
#include <vector>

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

// The music: cheerful pop at 120 bpm in C major, bass, off-beat chords, a lead and drums, in
// eight sections of four bars (64 s, so it does not come round within a minute): an intro, the
// verse twice, the chorus twice, a calmer bridge, the verse and the chorus again. At 11,025 Hz and
// 16 bits that is 1.4 MB in the tree (the package carries it as Ogg Vorbis). Notes ring past the
// end into a tail that is folded back into the start of the intro.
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
constexpr Chord Em{40, {59, 64, 67}};

struct Note {
    int eighth;  // from the start of the section
    int midi;
    int eighths;  // length
};
constexpr Note Verse[] = {
    {0, 76, 2},  {2, 79, 2},  {4, 81, 1},  {5, 79, 1},  {6, 76, 2},                // C
    {8, 74, 2},  {10, 79, 2}, {12, 74, 1}, {13, 71, 1}, {14, 74, 2},               // G
    {16, 72, 2}, {18, 76, 2}, {20, 81, 2}, {22, 79, 1}, {23, 76, 1},               // Am
    {24, 77, 2}, {26, 76, 1}, {27, 74, 1}, {28, 72, 2}, {30, 71, 1}, {31, 74, 1},  // F, back to the top
};
constexpr Note VerseAnswer[] = {
    {0, 76, 2},  {2, 79, 2},  {4, 84, 2},  {6, 83, 1},  {7, 81, 1},   // C
    {8, 79, 3},  {11, 74, 1}, {12, 76, 2}, {14, 74, 2},               // G
    {16, 72, 2}, {18, 76, 2}, {20, 79, 1}, {21, 81, 1}, {22, 79, 2},  // Am
    {24, 77, 2}, {26, 79, 2}, {28, 81, 2}, {30, 79, 2},               // F, up into the chorus
};
constexpr Note Chorus[] = {
    {0, 81, 3},  {3, 79, 1},  {4, 77, 2},  {6, 76, 2},   // F
    {8, 74, 2},  {10, 76, 2}, {12, 79, 4},               // G
    {16, 84, 3}, {19, 83, 1}, {20, 81, 2}, {22, 79, 2},  // C
    {24, 76, 2}, {26, 77, 2}, {28, 76, 2}, {30, 74, 2},  // Am
};
constexpr Note ChorusEnd[] = {
    {0, 81, 3},  {3, 79, 1},  {4, 77, 2},  {6, 81, 2},   // F
    {8, 79, 2},  {10, 81, 2}, {12, 83, 4},               // G
    {16, 84, 3}, {19, 83, 1}, {20, 81, 2}, {22, 84, 2},  // C
    {24, 81, 2}, {26, 79, 2}, {28, 76, 4},               // Am
};
constexpr Note Bridge[] = {
    {0, 72, 6}, {6, 74, 2}, {8, 76, 8}, {16, 79, 6}, {22, 77, 2}, {24, 74, 8},
};

enum class Drums { Light, Verse, Chorus, HalfTime };

struct Section {
    Chord chords[4];
    std::span<const Note> melody;
    Drums drums;
    bool fill;  // a snare fill into the next section
};
// The order the sections play in, then round again.
const Section Song[] = {
    {{C, G, Am, F}, {}, Drums::Light, false},
    {{C, G, Am, F}, Verse, Drums::Verse, false},
    {{C, G, Am, F}, VerseAnswer, Drums::Verse, true},
    {{F, G, C, Am}, Chorus, Drums::Chorus, false},
    {{F, G, C, Am}, ChorusEnd, Drums::Chorus, true},
    {{Am, F, C, G}, Bridge, Drums::HalfTime, true},
    {{C, G, Am, F}, Verse, Drums::Verse, true},
    {{F, G, C, Em}, ChorusEnd, Drums::Chorus, true},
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

void Pad(Buffer& b, double at, double length, const Chord& chord) {
    for (int midi : chord.notes) {
        FilteredTone(
            b, at, length + 0.3, Wave::Saw, Constant(NoteFrequency(midi)),
            [length](double t) { return Adsr(t, 0.3, 0.2, 0.8f, length, 0.3); }, Filter(Kind::LowPass),
            Constant(900.0), 0.035f);
    }
}

void Drum(Buffer& b, Rng& rng, double start, Drums drums, bool fill) {
    std::vector<double> kicks{0.0, 2.0, 2.5};
    if (drums == Drums::Chorus) {
        kicks = {0.0, 1.0, 2.0, 2.5, 3.0};
    } else if (drums == Drums::HalfTime) {
        kicks = {0.0, 2.5};
    }
    for (double beat : kicks) {
        Kick(b, rng, start + beat * Beat);
    }
    if (drums == Drums::Verse || drums == Drums::Chorus) {
        Snare(b, rng, start + 1 * Beat, 0.55f);
        Snare(b, rng, start + 3 * Beat, 0.55f);
    } else if (drums == Drums::HalfTime) {
        Snare(b, rng, start + 2 * Beat, 0.5f);
    }
    if (fill) {
        for (double sixteenth : {3.25, 3.5, 3.75}) {
            Snare(b, rng, start + sixteenth * Beat, 0.35f);
        }
    }
    const int hats = drums == Drums::Chorus ? 16 : 8;
    const double step = 4 * Beat / hats;
    for (int hat = 0; hat < hats; ++hat) {
        const bool offBeat = (hat * 2 / (hats / 4)) % 2 == 1;
        const float gain = drums == Drums::HalfTime ? 0.1f : (offBeat ? 0.22f : 0.12f);
        if (drums != Drums::HalfTime || hat % 2 == 0) {
            HiHat(b, rng, start + hat * step, drums == Drums::Chorus ? gain * 0.8f : gain);
        }
    }
}

Buffer Music() {
    constexpr double barLength = 4 * Beat;
    constexpr double sectionLength = 4 * barLength;
    const double loop = static_cast<double>(std::size(Song)) * sectionLength;
    Buffer b(MusicRate, loop + 1.5);
    Rng rng(33);
    constexpr int bassPattern[][2] = {{0, 0}, {2, 0}, {3, 12}, {4, 0}, {6, 7}, {7, 12}};
    for (size_t index = 0; index < std::size(Song); ++index) {
        const Section& section = Song[index];
        const double sectionStart = static_cast<double>(index) * sectionLength;
        for (int bar = 0; bar < 4; ++bar) {
            const double start = sectionStart + bar * barLength;
            const Chord& chord = section.chords[bar];
            Drum(b, rng, start, section.drums, section.fill && bar == 3);
            if (section.drums == Drums::HalfTime) {
                Bass(b, start, barLength * 0.45, chord.bass);
                Bass(b, start + barLength * 0.5, barLength * 0.45, chord.bass + 7);
                Pad(b, start, barLength * 0.95, chord);
                continue;
            }
            for (const auto& [eighth, offset] : bassPattern) {
                Bass(b, start + eighth * Eighth, Eighth * 0.8, chord.bass + offset);
            }
            for (int beat = 0; beat < 4; ++beat) {
                Stab(b, start + beat * Beat + Eighth, chord);
            }
            if (section.drums == Drums::Chorus) {
                Pad(b, start, barLength * 0.95, chord);
            }
        }
        for (const Note& note : section.melody) {
            Lead(b, sectionStart + note.eighth * Eighth, note.eighths * Eighth, note.midi);
        }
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
