/*
 * Generates, filters and finishes sampled sound, working on mono float buffers. An oscillator or
 * the random generator supplies samples, envelopes and filters shape them, and reverb, echo and
 * mixing change a buffer in place. FinishOneShot or the loop functions then set the ends and the
 * peak, and Quantize turns the result into integers. Oscillator, Filter and Rng carry state from
 * one call to the next, so each voice needs its own and samples must be processed in order.
 */
#include "app/tools/synth/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Rounds off the jump of a saw or square wave over one sample on either side, which reduces
// aliasing. For a saw just after the wrap t is 0 and the result -1, so -1 - (-1) gives 0; just
// before the wrap 1 - 1 gives 0 as well. With dt 0 and t in [0, 1) neither branch is taken, so
// nothing divides by zero.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Mean(const Buffer& buffer) {
    double sum = 0.0;
    for (float x : buffer.samples) {
        sum += x;
    }
    return buffer.samples.empty() ? 0.0 : sum / static_cast<double>(buffer.samples.size());
}

void SubtractMean(Buffer& buffer) {
    const auto mean = static_cast<float>(Mean(buffer));
    for (float& x : buffer.samples) {
        x -= mean;
    }
}

void ScaleToPeak(Buffer& buffer, float peak) {
    float highest = 0.0f;
    for (float x : buffer.samples) {
        highest = std::max(highest, std::abs(x));
    }
    if (highest > 0.0f) {
        const float gain = peak / highest;
        for (float& x : buffer.samples) {
            x *= gain;
        }
    }
}

// A comb filter with a low-pass in its loop, as rooms absorb high frequencies first.
class DampedComb {
public:
    DampedComb(int length, float feedback, float damping)
        : line(static_cast<size_t>(std::max(1, length)), 0.0f), feedback(feedback), damping(damping) {}
    float Process(float x) {
        float& slot = line[at];
        const float out = slot;
        // This low-pass lets a steady signal through unchanged, so the loop's gain is feedback,
        // which must stay below 1 for the sound to die away.
        store = out * (1.0f - damping) + store * damping;
        slot = x + store * feedback;
        at = (at + 1) % line.size();
        return out;
    }

private:
    std::vector<float> line;
    float feedback;
    float damping;
    float store = 0.0f;
    size_t at = 0;
};

class AllPass {
public:
    AllPass(int length, float gain) : line(static_cast<size_t>(std::max(1, length)), 0.0f), gain(gain) {}
    float Process(float x) {
        float& slot = line[at];
        const float delayed = slot;
        const float out = delayed - gain * x;
        slot = x + gain * out;
        at = (at + 1) % line.size();
        return out;
    }

private:
    std::vector<float> line;
    float gain;
    size_t at = 0;
};

}  // namespace

Buffer::Buffer(int rate, double seconds)
    : rate(rate), samples(static_cast<size_t>(std::max(0.0, seconds) * rate + 0.5), 0.0f) {}

Rng::Rng(uint64_t seed) : state(0) {
    Next();
    state += seed;
    Next();
}

uint32_t Rng::Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    // Rotates right. The mask keeps the left shift below 32: rotation 5 gives 27, and 0 gives 0,
    // where a shift by 32 would be undefined.
    return (shifted >> rotation) | (shifted << ((~rotation + 1u) & 31u));
}

float Rng::Uniform() {
    // A float holds 24 bits exactly, so the result stays below 1; converting all 32 bits could
    // round up to 1.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

double NoteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

float Oscillator::Next(double frequency, int rate) {
    const double dt = std::clamp(frequency / rate, 0.0, 0.5);
    double value = 0.0;
    switch (wave) {
        case Wave::Sine:
            value = std::sin(TwoPi * phase);
            break;
        case Wave::Triangle:
            value = 1.0 - 4.0 * std::abs(phase - 0.5);
            break;
        case Wave::Saw:
            value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Wave::Square: {
            // The same phase half a cycle on, so that the falling edge at 0.5 is smoothed like the
            // rising one at 0.
            const double half = phase + 0.5 >= 1.0 ? phase - 0.5 : phase + 0.5;
            value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(half, dt);
            break;
        }
    }
    phase += dt;
    phase -= std::floor(phase);
    return static_cast<float>(value);
}

float Pluck(double t, double attack, double decay) {
    if (t < 0.0) {
        return 0.0f;
    }
    if (t < attack) {
        return static_cast<float>(t / attack);
    }
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Adsr(double t, double attack, double decay, float sustain, double noteLength, double release) {
    const auto held = [&](double at) -> double {
        if (at < attack) {
            return at / attack;
        }
        if (at < attack + decay) {
            return 1.0 - (1.0 - sustain) * (at - attack) / decay;
        }
        return sustain;
    };
    if (t < 0.0) {
        return 0.0f;
    }
    if (t <= noteLength) {
        return static_cast<float>(held(t));
    }
    if (t >= noteLength + release) {
        return 0.0f;
    }
    // Release starts from the level actually reached: with an attack of 0.1 and a note of 0.05 it
    // falls from 0.5, not from the sustain level, so there is no jump.
    return static_cast<float>(held(noteLength) * (1.0 - (t - noteLength) / release));
}

double Glide(double t, double duration, double a, double b) {
    if (t >= duration) {
        return b;
    }
    // Moves by equal ratios, as pitch is heard: from 200 to 800 the midpoint is 400. Both a and b
    // must be non-zero and of the same sign.
    return a * std::pow(b / a, std::max(0.0, t) / duration);
}

float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void Filter::Design(double cutoff, int rate) {
    // Holds the cutoff as asked for, before the clamp, so that Process does not redesign on every
    // sample for a value out of range. The rate is not compared, so one filter must stay with one
    // rate.
    designedFor = cutoff;
    const double f = std::clamp(cutoff, 10.0, 0.45 * rate);
    const double w0 = TwoPi * f / rate;
    const double c = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            b2 = b0;
            break;
        case Kind::HighPass:
            b0 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            b2 = b0;
            break;
        case Kind::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0 * c / a0;
    a2 = (1.0 - alpha) / a0;
}

float Filter::Process(float x, double cutoff, int rate) {
    if (cutoff != designedFor) {
        Design(cutoff, rate);
    }
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

// Four combs of different lengths run side by side so that their echoes do not coincide, then two
// all-passes blur the sum. The buffer is not lengthened, so room must be left at its end for the
// tail.
void Reverb(Buffer& buffer, float mix, float roomSize) {
    const double scale = buffer.rate / 1000.0;
    std::vector<DampedComb> combs;
    for (double ms : {29.7, 37.1, 41.1, 43.7}) {
        combs.emplace_back(static_cast<int>(ms * scale), roomSize, 0.3f);
    }
    AllPass first(static_cast<int>(5.0 * scale), 0.7f);
    AllPass second(static_cast<int>(1.7 * scale), 0.7f);
    for (float& x : buffer.samples) {
        float wet = 0.0f;
        for (DampedComb& comb : combs) {
            wet += comb.Process(x);
        }
        wet = second.Process(first.Process(wet * 0.25f));
        x += wet * mix;
    }
}

void Echo(Buffer& buffer, double delay, float feedback, float mix) {
    const int d = std::max(1, buffer.Index(delay));
    std::vector<float> wet(buffer.samples.size(), 0.0f);
    for (int i = d; i < buffer.Size(); ++i) {
        // Each repeat feeds the next: feedback 0.5 and mix 0.4 give echoes of 0.4, 0.2 and 0.1.
        // The wet signal is kept apart so that the source is read before it is changed.
        wet[static_cast<size_t>(i)] = buffer[i - d] + feedback * wet[static_cast<size_t>(i - d)];
    }
    for (int i = 0; i < buffer.Size(); ++i) {
        buffer[i] += mix * wet[static_cast<size_t>(i)];
    }
}

float SoftClip(float x) {
    return std::tanh(x);
}

void MixInto(Buffer& dst, const Buffer& src, double at, float gain) {
    const int offset = dst.Index(at);
    for (int i = 0; i < src.Size() && offset + i < dst.Size(); ++i) {
        if (offset + i >= 0) {
            dst[offset + i] += src[i] * gain;
        }
    }
}

void FinishOneShot(Buffer& buffer, float peak, double fadeIn, double fadeOut) {
    // A gentle high-pass takes out DC and sub-sonic drift that would waste headroom.
    Filter highPass(Filter::Kind::HighPass);
    for (float& x : buffer.samples) {
        x = highPass.Process(x, 25.0, buffer.rate);
    }
    SubtractMean(buffer);
    const int in = std::min(buffer.Size(), buffer.Index(fadeIn));
    for (int i = 0; i < in; ++i) {
        buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    const int out = std::min(buffer.Size(), buffer.Index(fadeOut));
    for (int i = 0; i < out; ++i) {
        const double t = static_cast<double>(i) / std::max(1, out - 1);
        buffer[buffer.Size() - out + i] *= static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * t)));
    }
    // Scaling comes last, because the fades can lower the loudest sample.
    ScaleToPeak(buffer, peak);
}

// Adds what rings on past the loop's end to its start, as if the loop had already been playing.
// With a length of 100, sample 250 lands on 50.
void FoldTailIntoStart(Buffer& buffer, double loopSeconds) {
    const int length = buffer.Index(loopSeconds);
    for (int i = length; i < buffer.Size(); ++i) {
        buffer[(i - length) % length] += buffer[i];
    }
    buffer.samples.resize(static_cast<size_t>(length));
}

// Fades the start in while the part after the loop's end fades out, so the first sample follows on
// from the last one kept.
void CrossfadeTailIntoStart(Buffer& buffer, double loopSeconds) {
    const int length = buffer.Index(loopSeconds);
    const int overlap = std::min(length, buffer.Size() - length);
    for (int i = 0; i < overlap; ++i) {
        // Equal power: the two parts are unrelated noise, so their powers add.
        const double t = (i + 0.5) / overlap * std::numbers::pi / 2.0;
        buffer[i] = static_cast<float>(buffer[i] * std::sin(t) + buffer[length + i] * std::cos(t));
    }
    buffer.samples.resize(static_cast<size_t>(length));
}

void FinishLoop(Buffer& buffer, float peak) {
    SubtractMean(buffer);
    // Start at the upward zero crossing closest to zero within the last 20 ms, so the loop keeps
    // its downbeat (a few samples early) and both ends sit on zero.
    const int size = buffer.Size();
    // At most size - 1, so that j - 1 below is never negative. The buffer must not be empty.
    const int window = std::min(size - 1, buffer.Index(0.02));
    int best = 0;
    float bestScore = std::abs(buffer[size - 1]) + std::abs(buffer[0]);
    for (int j = size - window; j < size; ++j) {
        if (buffer[j - 1] <= 0.0f && buffer[j] >= 0.0f) {
            const float score = std::abs(buffer[j - 1]) + std::abs(buffer[j]);
            if (score < bestScore) {
                best = j;
                bestScore = score;
            }
        }
    }
    std::rotate(buffer.samples.begin(), buffer.samples.begin() + best, buffer.samples.end());
    ScaleToPeak(buffer, peak);
}

std::vector<int16_t> Quantize(const Buffer& buffer, int bits, Rng& dither) {
    const double full = bits == 8 ? 127.0 : 32767.0;
    const double low = bits == 8 ? -128.0 : -32768.0;
    std::vector<int16_t> out;
    out.reserve(buffer.samples.size());
    for (float x : buffer.samples) {
        // The difference of two uniform values lies between -1 and 1 and is most often near 0, so
        // the rounding error becomes faint noise instead of distortion.
        const double noise = static_cast<double>(dither.Uniform()) - static_cast<double>(dither.Uniform());
        const double step = std::clamp(std::round(x * full + noise), low, full);
        // 8-bit steps are spread over the 16-bit range: -128 becomes -32768 and 127 becomes 32512.
        out.push_back(static_cast<int16_t>(bits == 8 ? step * 256.0 : step));
    }
    return out;
}

}  // namespace synth
