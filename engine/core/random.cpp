/*
 * Draws floats, integers and disc points from one shared generator with a fixed default seed, so
 * an extra call anywhere shifts the results that follow.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(0x5EED5EEDull);
    return generator;
}

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

float Random::Value() {
    // 24 random bits divided by 2^24 - 1 reach both 0 and 1 exactly.
    const uint64_t bits = Generator()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widening to 64 bits keeps the full int range from overflowing; the distribution includes its
    // upper bound, hence span - 1.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    std::uniform_int_distribution<uint64_t> pick(0, span - 1);
    return static_cast<int>(min + static_cast<int64_t>(pick(Generator())));
}

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 6.28318530718f);
    // Area grows with the radius squared; the square root keeps points from crowding the centre.
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
