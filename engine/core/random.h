#pragma once
// The engine's seedable random generator. Headless runs seed it so that a run is reproducible.

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform in [min, max], both bounds included.
    static float Range(float min, float max);
    // Uniform in [min, max), the upper bound excluded; returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1], both bounds included.
    static float Value();
    // Uniform point inside the unit circle.
    static glm::vec2 InsideUnitCircle();

    static std::mt19937_64& Generator();
};

}  // namespace engine
