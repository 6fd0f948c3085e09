/*
 * Builds and takes apart rotations, composes transforms, and does scalar easing and rounding on
 * top of glm. EulerAngles undoes Euler by reading angles back from the matrix of the same product,
 * so the two must keep one rotation order. No function holds state; SmoothDamp's velocity belongs
 * to the caller, who passes the same variable back each step.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::math {

// The axis can have any length but zero, which has no direction to normalize.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

namespace {
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative angle such as -0.00001 rounds to exactly 360 in the addition above; folding
    // it to 0 keeps the result below 360.
    if (wrapped >= 359.9999f) {
        wrapped = 0.0f;
    }
    return wrapped;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of R = Ry * Rx * Rz: m[2][1] (row 1 of column 2 in glm) carries -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element just past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Both atan2 calls below rely on cos(x), which fades out near x = 90 or 270; 0.9999 switches
    // over at about 89.2 degrees.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) {
        return Identity();
    }
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so world z stands in: looking
    // straight up gives right = (-1, 0, 0). The x axis is the last resort, when forward lies along
    // z as well.
    if (glm::length(r) < 1e-6f) {
        r = glm::cross(Vector3(0, 0, 1), f);
        if (glm::length(r) < 1e-6f) {
            r = Vector3(1, 0, 0);
        }
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 0.3683 against 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // A step that would pass the target lands on it and drops the velocity, so the value does not
    // swing back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

// Relies on the default floating-point rounding mode, under which 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }

// The tolerance is relative for large values (about 0.001 at 1000) and stays at 0.000008 once both
// magnitudes are below 8.
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8.0f);
}

// Scaling the rotation's columns equals rotation times scale, so a point is scaled first, then
// turned, then moved.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace engine::math
