#pragma once
// Immutable bounds for a random pick, drawn from the engine's seedable generator.

class FloatRange {
public:
    FloatRange(float min, float max) : min(min), max(max) {}
    [[nodiscard]] float Min() const { return min; }
    [[nodiscard]] float Max() const { return max; }
    // Uniform in [Min, Max], both bounds included.
    [[nodiscard]] float RandomValue() const;

private:
    float min;
    float max;
};

class IntRange {
public:
    IntRange(int min, int max) : min(min), max(max) {}
    [[nodiscard]] int Min() const { return min; }
    [[nodiscard]] int Max() const { return max; }
    // Uniform in [Min, Max), the upper bound excluded.
    [[nodiscard]] int RandomValue() const;

private:
    int min;
    int max;
};
