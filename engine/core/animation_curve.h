#pragma once
// A function from float to float given by keyframes, evaluated as cubic Hermite segments with
// each key's in and out tangents, and clamped to the first and last key outside their range.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return keys; }
    void AddKey(const Keyframe& key);

private:
    std::vector<Keyframe> keys;  // sorted by time
};

}  // namespace engine
