/*
 * Computes character and scenery poses from formulas instead of stored keyframes. SampleClip is
 * the way in: it resets the pose, folds the time into the length given by GetClipInfo, and calls
 * the one function for that clip. Character functions write bone rotations through Set, plus a
 * root offset in hip heights; scenery functions write the object's offset, rotation or scale.
 * Nothing is kept between calls, so equal input gives an equal pose. The lengths in GetClipInfo
 * have to agree with the periods and end times written into the functions, or loops jump and
 * one-shots get cut off.
 */
#include "engine/animation/animation_clips.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using B = HumanoidBone;
constexpr float TwoPi = 2.0f * math::Pi;

// Euler degrees in the engine's order (z, then x, then y), skipping zero axes: clips set many
// single-axis rotations and 300 characters sample every frame.
Quaternion Rot(float x, float y = 0.0f, float z = 0.0f) {
    // Built as y * x * z; the rightmost factor acts on a vector first, which gives the order named
    // above. All zeros return the identity without any trigonometry.
    Quaternion q = math::Identity();
    if (y != 0.0f) {
        // A quaternion holds the half angle: 90 degrees about y gives h = 0.785 and w = y = 0.707.
        // As y is the first factor, it can replace the identity instead of multiplying it.
        const float h = y * math::Deg2Rad * 0.5f;
        q = Quaternion(std::cos(h), 0.0f, std::sin(h), 0.0f);
    }
    if (x != 0.0f) {
        const float h = x * math::Deg2Rad * 0.5f;
        q = q * Quaternion(std::cos(h), std::sin(h), 0.0f, 0.0f);
    }
    if (z != 0.0f) {
        const float h = z * math::Deg2Rad * 0.5f;
        q = q * Quaternion(std::cos(h), 0.0f, 0.0f, std::sin(h));
    }
    return q;
}

// Replaces the bone's rotation rather than adding to it, so a second call for the same bone in one
// clip would drop the first.
void Set(AnimatorPose& pose, B bone, float x, float y = 0.0f, float z = 0.0f) {
    pose.Rotation(bone) = Rot(x, y, z);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Eases in and out with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156. Input is
// clamped, so callers may pass times before or after their window.
float Smooth(float v) {
    v = Clamp01(v);
    return v * v * (3.0f - 2.0f * v);
}
// Starts fast and slows to a stop: 0.5 already gives 0.75.
float EaseOut(float v) {
    v = Clamp01(v);
    return 1.0f - (1.0f - v) * (1.0f - v);
}

void Idle(float t, const ClipParameters& p, AnimatorPose& pose) {
    // phi makes one full turn per loop, and the sines use only whole multiples of it, so the last
    // frame meets the first. Breathing, at twice phi, takes 3.2 s.
    const float phi = TwoPi * t / 6.4f;
    const float breath = std::sin(2.0f * phi);
    const float sway = std::sin(phi);
    const float a = p.amplitude;
    // The body only sinks from its rest height: breath between -1 and 1 gives -0.008 to 0 hip
    // heights, and this part ignores the amplitude.
    pose.rootOffset = Vector3(0.012f * sway * a, -0.004f * (1.0f - breath), 0.0f) * p.hipHeight;
    Set(pose, B::Pelvis, 0.0f, 0.0f, 1.5f * sway * a);
    Set(pose, B::UpperLegLeft, 0.0f, 0.0f, -1.5f * sway * a);
    Set(pose, B::UpperLegRight, 0.0f, 0.0f, -1.5f * sway * a);
    Set(pose, B::Spine, 2.0f + 1.2f * breath * a, 0.0f, -1.0f * sway * a);
    Set(pose, B::Head, -1.5f * breath * a, 7.0f * std::sin(phi + 0.6f) * a);
    // The arms mirror each other through the sign of z. The fixed 7 degrees keep them spread a
    // little even at amplitude 0.
    Set(pose, B::UpperArmLeft, 2.0f * breath * a, 0.0f, -(7.0f + 1.5f * breath * a));
    Set(pose, B::UpperArmRight, 2.0f * breath * a, 0.0f, 7.0f + 1.5f * breath * a);
    Set(pose, B::LowerArmLeft, -10.0f - 2.0f * breath * a);
    Set(pose, B::LowerArmRight, -10.0f - 2.0f * breath * a);
}

// One stride: both feet step once.
void Run(float t, const ClipParameters& p, AnimatorPose& pose) {
    const float phi = TwoPi * t / 0.66f;
    const float s = std::sin(phi);
    const float c = std::cos(phi);
    const float a = p.amplitude;
    // Lowest when a foot lands under the body, highest with the legs spread in flight.
    pose.rootOffset = Vector3(0.0f, (-0.06f + 0.07f * std::abs(s) * a) * p.hipHeight, 0.0f);
    Set(pose, B::Pelvis, 6.0f, 7.0f * s * a);
    Set(pose, B::Spine, 10.0f, -16.0f * s * a);
    Set(pose, B::Head, -12.0f, 9.0f * s * a);
    // At s = 1 and amplitude 1 the left thigh is at -40 degrees and the right at 40. Each upper
    // arm below has the opposite sign to the thigh on its own side, so arms and legs swing against
    // each other.
    Set(pose, B::UpperLegLeft, -40.0f * s * a);
    Set(pose, B::UpperLegRight, 40.0f * s * a);
    // The knee folds most while its leg swings forward.
    Set(pose, B::LowerLegLeft, 12.0f + 70.0f * std::max(0.0f, c) * a);
    // Takes -c where the left knee takes c, so the knees fold in opposite halves of the stride,
    // each between 12 and 82 degrees at amplitude 1.
    Set(pose, B::LowerLegRight, 12.0f + 70.0f * std::max(0.0f, -c) * a);
    Set(pose, B::FootLeft, 8.0f * s * a);
    Set(pose, B::FootRight, -8.0f * s * a);
    Set(pose, B::UpperArmLeft, 45.0f * s * a, 0.0f, -10.0f);
    Set(pose, B::UpperArmRight, -45.0f * s * a, 0.0f, 10.0f);
    Set(pose, B::LowerArmLeft, -75.0f + 15.0f * s * a);
    Set(pose, B::LowerArmRight, -75.0f - 15.0f * s * a);
}

void Death(float t, const ClipParameters& p, AnimatorPose& pose) {
    // The fall takes 0.6 s and the rebound 0.25 s more, so the pose stands still from 0.85 s to
    // the end of the clip. Squaring leaves most of the drop for late: at 0.3 s fall is 0.25 and
    // the pelvis has turned 22 of its 88 degrees.
    const float fallProgress = Clamp01(t / 0.6f);
    const float fall = fallProgress * fallProgress;  // speeds up like a real fall
    const float bump = t > 0.6f ? std::sin(math::Pi * Clamp01((t - 0.6f) / 0.25f)) : 0.0f;
    const float spread = EaseOut(t / 0.5f);
    // Rises and returns to 0 within the fall, so it leaves no trace in the final pose. The
    // amplitude scales nothing but this arm reach, which makes the lying pose the same for every
    // amplitude, and Revive relies on that.
    const float reach = std::sin(math::Pi * fallProgress);
    pose.rootOffset = Vector3(0.0f, -0.82f * fall + 0.05f * bump, -0.45f * fall) * p.hipHeight;
    Set(pose, B::Pelvis, -88.0f * fall + 5.0f * bump);
    Set(pose, B::Spine, -6.0f * fall);
    Set(pose, B::Head, 18.0f * reach - 6.0f * fall);
    Set(pose, B::UpperLegLeft, -25.0f * fall);
    Set(pose, B::LowerLegLeft, 40.0f * fall);
    Set(pose, B::UpperLegRight, -12.0f * fall, 0.0f, 6.0f * fall);
    Set(pose, B::LowerLegRight, 20.0f * fall);
    const float armForward = -25.0f * spread - 45.0f * reach * p.amplitude;
    Set(pose, B::UpperArmLeft, armForward, 0.0f, -(8.0f + 72.0f * spread + 8.0f * bump));
    Set(pose, B::UpperArmRight, armForward, 0.0f, 8.0f + 72.0f * spread + 8.0f * bump);
    Set(pose, B::LowerArmLeft, -25.0f * spread);
    Set(pose, B::LowerArmRight, -25.0f * spread);
}

void Fall(float t, const ClipParameters& p, AnimatorPose& pose) {
    // The sines use phi and 2 * phi, which both close after 1.2 s. The added constants shift the
    // limbs against each other so that they do not move as one.
    const float phi = TwoPi * t / 1.2f;
    const float f = std::sin(2.0f * phi);
    const float a = p.amplitude;
    pose.rootOffset = Vector3(0.0f);
    Set(pose, B::Pelvis, -18.0f + 14.0f * std::sin(phi) * a, 0.0f, 10.0f * std::sin(phi + 0.7f) * a);
    Set(pose, B::Spine, -14.0f, 0.0f, 6.0f * f * a);
    Set(pose, B::Head, -22.0f, 10.0f * std::sin(phi) * a);
    Set(pose, B::UpperArmLeft, -150.0f + 18.0f * f * a, 0.0f,
        -(30.0f + 15.0f * std::sin(2.0f * phi + 1.0f) * a));
    Set(pose, B::UpperArmRight, -150.0f - 18.0f * f * a, 0.0f,
        30.0f + 15.0f * std::sin(2.0f * phi + 2.0f) * a);
    Set(pose, B::LowerArmLeft, -25.0f + 20.0f * std::sin(2.0f * phi + 0.5f) * a);
    Set(pose, B::LowerArmRight, -25.0f + 20.0f * std::sin(2.0f * phi + 2.1f) * a);
    // The legs kick in opposite directions around a shared -35 degrees: f = 1 at amplitude 1 puts
    // the left thigh at -5 and the right at -65.
    Set(pose, B::UpperLegLeft, -35.0f + 30.0f * f * a, 0.0f, -8.0f);
    Set(pose, B::UpperLegRight, -35.0f - 30.0f * f * a, 0.0f, 8.0f);
    Set(pose, B::LowerLegLeft, 45.0f + 25.0f * std::sin(2.0f * phi + 1.2f) * a);
    Set(pose, B::LowerLegRight, 45.0f - 25.0f * std::sin(2.0f * phi + 1.2f) * a);
}

// Two beats per second: bounce on the beat, sway the hips, wave both arms high.
void Dance(float t, const ClipParameters& p, AnimatorPose& pose) {
    const float phi = TwoPi * t;
    // 0 at the low point of a bounce and 1 at the top. At 0 the thighs are at -22 and the knees at
    // 38 degrees, with the body 0.05 hip heights down; at 1 they are at -8 and 10. This leg bend
    // ignores the amplitude.
    const float beat = std::abs(std::sin(2.0f * phi));
    const float sway = std::sin(phi);
    const float a = p.amplitude;
    pose.rootOffset = Vector3(0.07f * sway * a, 0.08f * beat * a - 0.05f, 0.0f) * p.hipHeight;
    Set(pose, B::Pelvis, 0.0f, 8.0f * std::sin(phi + 0.5f) * a, 7.0f * sway * a);
    Set(pose, B::Spine, -4.0f, 10.0f * sway * a, -12.0f * sway * a);
    Set(pose, B::Head, 8.0f * std::sin(4.0f * phi) * a, 0.0f, 8.0f * sway * a);
    Set(pose, B::UpperLegLeft, -8.0f - 14.0f * (1.0f - beat), 0.0f, -7.0f * sway * a);
    Set(pose, B::UpperLegRight, -8.0f - 14.0f * (1.0f - beat), 0.0f, -7.0f * sway * a);
    Set(pose, B::LowerLegLeft, 10.0f + 28.0f * (1.0f - beat));
    Set(pose, B::LowerLegRight, 10.0f + 28.0f * (1.0f - beat));
    // Both arms add the sway with the same sign, so they lean to one side together instead of
    // mirroring each other.
    Set(pose, B::UpperArmLeft, -10.0f, 0.0f, -150.0f + 18.0f * sway * a);
    Set(pose, B::UpperArmRight, -10.0f, 0.0f, 150.0f + 18.0f * sway * a);
    Set(pose, B::LowerArmLeft, -20.0f - 30.0f * (1.0f - beat) * a);
    Set(pose, B::LowerArmRight, -20.0f - 30.0f * (1.0f - beat) * a);
    Set(pose, B::HandLeft, -20.0f);
    Set(pose, B::HandRight, -20.0f);
}

// Each arm reaches up while the opposite leg steps up.
void Climb(float t, const ClipParameters& p, AnimatorPose& pose) {
    const float phi = TwoPi * t / 1.1f;
    const float s = std::sin(phi);
    const float left = 0.5f - 0.5f * s;  // 1 when the left arm is low and the left leg high
    const float right = 1.0f - left;
    const float a = p.amplitude;
    pose.rootOffset = Vector3(0.0f, 0.03f * std::sin(2.0f * phi) * a * p.hipHeight, 0.0f);
    Set(pose, B::Pelvis, 0.0f, -5.0f * s * a, 3.0f * s * a);
    Set(pose, B::Spine, 6.0f, 6.0f * s * a);
    Set(pose, B::Head, -28.0f);
    // At s = 1 and amplitude 1 the left arm is up at -177 degrees with its elbow at -15, and the
    // right thigh is lifted to -65 with its knee at 90. At s = -1 the sides swap.
    Set(pose, B::UpperArmLeft, -155.0f - 22.0f * s * a, 0.0f, -12.0f);
    Set(pose, B::UpperArmRight, -155.0f + 22.0f * s * a, 0.0f, 12.0f);
    Set(pose, B::LowerArmLeft, -15.0f - 45.0f * left * a);
    Set(pose, B::LowerArmRight, -15.0f - 45.0f * right * a);
    Set(pose, B::UpperLegLeft, -20.0f - 45.0f * left * a);
    Set(pose, B::UpperLegRight, -20.0f - 45.0f * right * a);
    Set(pose, B::LowerLegLeft, 20.0f + 70.0f * left * a);
    Set(pose, B::LowerLegRight, 20.0f + 70.0f * right * a);
}

// From the lying pose of Death: the trunk sits up first, the knees fold under, the body rises,
// then a small "ta-da" with the arms.
void Revive(float t, const ClipParameters& p, AnimatorPose& pose) {
    // Stays at 1 until 0.15 s and reaches 0 at 1 s. At t = 0 only lying and arms are nonzero, and
    // their factors repeat the end values of Death, such as -88 for the pelvis and 8 + 72 = 80 for
    // the arms. Change both clips together, or the figure jumps when it is revived.
    const float lying = 1.0f - Smooth((t - 0.15f) / 0.85f);
    const float arms = 1.0f - Smooth(t / 0.8f);
    // Peaks at 0.5 s and is back to 0 at 1 s, just when lying ends, so the extra bend of trunk and
    // knees is gone once the figure stands.
    const float crouch = std::sin(math::Pi * Clamp01(t / 1.0f));
    // Starts after the figure stands and closes at 1.4 s, the clip's length, so the held last pose
    // has the arms back at 8 degrees.
    const float tada = t > 1.0f ? std::sin(math::Pi * Clamp01((t - 1.0f) / 0.4f)) : 0.0f;
    const float a = p.amplitude;
    pose.rootOffset =
        Vector3(0.0f, -0.82f * lying - 0.18f * crouch + 0.03f * tada, -0.45f * lying) * p.hipHeight;
    Set(pose, B::Pelvis, -88.0f * lying);
    Set(pose, B::Spine, -6.0f * lying + 45.0f * crouch);
    Set(pose, B::Head, -6.0f * lying - 10.0f * crouch);
    Set(pose, B::UpperLegLeft, -25.0f * lying - 55.0f * crouch);
    Set(pose, B::LowerLegLeft, 40.0f * lying + 85.0f * crouch);
    Set(pose, B::UpperLegRight, -12.0f * lying - 50.0f * crouch, 0.0f, 6.0f * lying);
    Set(pose, B::LowerLegRight, 20.0f * lying + 80.0f * crouch);
    const float spread = 8.0f + 72.0f * arms + 35.0f * tada * a;
    Set(pose, B::UpperArmLeft, -25.0f * arms + 30.0f * crouch, 0.0f, -spread);
    Set(pose, B::UpperArmRight, -25.0f * arms + 30.0f * crouch, 0.0f, spread);
    Set(pose, B::LowerArmLeft, -25.0f * arms - 20.0f * tada);
    Set(pose, B::LowerArmRight, -25.0f * arms - 20.0f * tada);
}

void Action(float t, float length, const ClipParameters& p, AnimatorPose& pose) {
    // Brings the swing to 0 at the very end. The exponential alone would leave 22 * 0.044 * -0.87,
    // about -0.8 degrees, at 1.2 s, and the object would stay tilted because a one-shot holds its
    // last pose.
    const float fade = 1.0f - Clamp01(t / length);
    const float angle = 22.0f * std::sin(TwoPi * t / 0.45f) * std::exp(-2.6f * t) * fade * p.amplitude;
    pose.objectRotation = Rot(0.25f * angle, 0.0f, angle);
    // One lift of up to 0.12 units, over after 0.3 s. Unlike the body offsets it does not depend
    // on the hip height.
    pose.objectOffset = Vector3(0.0f, 0.12f * std::sin(math::Pi * Clamp01(t / 0.3f)) * p.amplitude, 0.0f);
}

void Bounce(float t, float length, const ClipParameters& p, AnimatorPose& pose) {
    const float fade = 1.0f - Clamp01(t / length);
    // Two hops of 0.45 s fill the 0.9 s clip. The fade lowers the second: at amplitude 1 the
    // heights at 0.225 s and 0.675 s are about 0.29 and 0.06 units.
    const float hop = std::abs(std::sin(math::Pi * t / 0.45f)) * std::pow(fade, 1.5f);
    pose.objectOffset = Vector3(0.0f, 0.45f * hop * p.amplitude, 0.0f);
    // Squashed on landing, stretched on the way up.
    const float stretch = 1.0f + 0.1f * std::cos(TwoPi * t / 0.45f) * fade * p.amplitude;
    // Makes side * side * stretch equal 1, so the volume is kept: a stretch of 1.1 gives sides of
    // 0.953. The floor of 0.1 prevents a division by zero or the root of a negative number at
    // large amplitudes.
    const float side = 1.0f / std::sqrt(std::max(stretch, 0.1f));
    pose.objectScale = Vector3(side, stretch, side);
}

void Sway(float t, const ClipParameters& p, AnimatorPose& pose) {
    // The z swing takes the whole 4 s and the x swing half of that, so both close with the loop.
    const float phi = TwoPi * t / 4.0f;
    pose.objectRotation =
        Rot(2.0f * std::sin(2.0f * phi + 1.0f) * p.amplitude, 0.0f, 4.0f * std::sin(phi) * p.amplitude);
}

}  // namespace

// A looping length must equal the period used in the clip's function, such as 0.66 for Run. No
// length may be 0, as SampleClip and the one-shot fades divide by it.
ClipInfo GetClipInfo(AnimationClipKind kind) {
    switch (kind) {
        case AnimationClipKind::None:
            return {1.0f, true, false};
        case AnimationClipKind::Idle:
            return {6.4f, true, false};
        case AnimationClipKind::Run:
            return {0.66f, true, false};
        case AnimationClipKind::Death:
            return {1.2f, false, false};
        case AnimationClipKind::Fall:
            return {1.2f, true, false};
        case AnimationClipKind::Dance:
            return {1.0f, true, false};
        case AnimationClipKind::Climb:
            return {1.1f, true, false};
        case AnimationClipKind::Revive:
            return {1.4f, false, false};
        case AnimationClipKind::Action:
            return {1.2f, false, true};
        case AnimationClipKind::Bounce:
            return {0.9f, false, true};
        case AnimationClipKind::Sway:
            return {4.0f, true, true};
    }
    // Reached only by a value outside the enum. Without a default case above, compilers can warn
    // when a new kind is left out.
    return {};
}

void SampleClip(AnimationClipKind kind, float time, const ClipParameters& parameters, AnimatorPose& out) {
    // The clip functions write only what they move, so anything left in the caller's pose would
    // show through without this reset.
    out.SetRest();
    const ClipInfo info = GetClipInfo(kind);
    float t = std::max(time, 0.0f);
    if (info.looping) {
        // 7.0 s of Idle becomes 0.6 s, and a time of exactly one length becomes 0.
        t = std::fmod(t, info.length);
    } else {
        t = std::min(t, info.length);
    }
    switch (kind) {
        case AnimationClipKind::None:
            break;
        case AnimationClipKind::Idle:
            Idle(t, parameters, out);
            break;
        case AnimationClipKind::Run:
            Run(t, parameters, out);
            break;
        case AnimationClipKind::Death:
            Death(t, parameters, out);
            break;
        case AnimationClipKind::Fall:
            Fall(t, parameters, out);
            break;
        case AnimationClipKind::Dance:
            Dance(t, parameters, out);
            break;
        case AnimationClipKind::Climb:
            Climb(t, parameters, out);
            break;
        case AnimationClipKind::Revive:
            Revive(t, parameters, out);
            break;
        case AnimationClipKind::Action:
            Action(t, info.length, parameters, out);
            break;
        case AnimationClipKind::Bounce:
            Bounce(t, info.length, parameters, out);
            break;
        case AnimationClipKind::Sway:
            Sway(t, parameters, out);
            break;
    }
}

}  // namespace engine
