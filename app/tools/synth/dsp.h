#pragma once
// The synthesiser's building blocks: a seeded noise source, oscillators, envelopes, filters,
// simple effects and the finishing steps that make a buffer ready to ship. Everything is
// deterministic: the same calls give the same samples, bit for bit.

#include <cstdint>
#include <vector>

namespace synth {

// Mono samples in [-1, 1] at a fixed rate.
struct Buffer {
    Buffer(int rate, double seconds);

    [[nodiscard]] int Size() const { return static_cast<int>(samples.size()); }
    [[nodiscard]] double Seconds() const { return static_cast<double>(samples.size()) / rate; }
    [[nodiscard]] int Index(double seconds) const { return static_cast<int>(seconds * rate + 0.5); }
    float& operator[](int i) { return samples[static_cast<size_t>(i)]; }
    float operator[](int i) const { return samples[static_cast<size_t>(i)]; }

    int rate;
    std::vector<float> samples;
};

// PCG32: small, fast and the same on every platform (the standard distributions are not).
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t Next();
    // Uniform in [0, 1).
    float Uniform();
    // Uniform in [-1, 1).
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    float Range(float min, float max) { return min + (max - min) * Uniform(); }
    int Below(int count) { return static_cast<int>(Next() % static_cast<uint32_t>(count)); }

private:
    uint64_t state;
};

[[nodiscard]] double NoteFrequency(int midiNote);

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator; frequency may change every sample. Saw and square are
// band-limited (polyBLEP), so sweeps do not alias into whistles.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0) : wave(wave), phase(phase) {}
    float Next(double frequency, int rate);

private:
    Wave wave;
    double phase;
};

// 0 to 1 to 0: linear attack, exponential decay with the given time constant.
[[nodiscard]] float Pluck(double t, double attack, double decay);
// Attack, decay to sustain, hold until noteLength, release; all linear.
[[nodiscard]] float Adsr(double t, double attack, double decay, float sustain, double noteLength,
                         double release);
// Exponential glide from a to b over duration (held at b after).
[[nodiscard]] double Glide(double t, double duration, double a, double b);
[[nodiscard]] float Smoothstep(float edge0, float edge1, float x);

// Biquad filters (RBJ cookbook); cutoff can be moved every sample.
class Filter {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Filter(Kind kind, double q = 0.707) : kind(kind), q(q) {}
    float Process(float x, double cutoff, int rate);

private:
    void Design(double cutoff, int rate);
    Kind kind;
    double q;
    double designedFor = -1.0;
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A small room: four combs and two all-passes, mixed in at the given level.
void Reverb(Buffer& buffer, float mix, float roomSize);
void Echo(Buffer& buffer, double delay, float feedback, float mix);
[[nodiscard]] float SoftClip(float x);

// Adds src into dst starting at the given time.
void MixInto(Buffer& dst, const Buffer& src, double at, float gain = 1.0f);

// Finishing an effect: removes any DC offset, fades the ends and scales to the peak.
void FinishOneShot(Buffer& buffer, float peak, double fadeIn = 0.002, double fadeOut = 0.02);
// Finishing a loop rendered with extra time after its end: the extra either rings on into the
// start (music, whose notes decay) or is cross-faded into it (noise beds). The result starts
// and ends at a zero crossing and wraps around without a jump.
void FoldTailIntoStart(Buffer& buffer, double loopSeconds);
void CrossfadeTailIntoStart(Buffer& buffer, double loopSeconds);
void FinishLoop(Buffer& buffer, float peak);

// 16-bit samples holding the signal at the given bit depth (8 or 16) with triangular dither;
// 8-bit values are exact multiples of 256 so that the file keeps them unchanged.
[[nodiscard]] std::vector<int16_t> Quantize(const Buffer& buffer, int bits, Rng& dither);

}  // namespace synth
