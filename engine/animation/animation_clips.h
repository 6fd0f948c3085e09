#pragma once
// Procedural clips of the low-poly characters and of scenery.
//
// Character clips pose the humanoid's bones: Idle (breathing), Run (arms and legs swing, body
// bob), Death (falls back and lies), Fall (arms up, tumbling), Dance (victory), Climb (arms reach
// up in turn), Revive (gets up from lying). Scenery clips move the animated object itself:
// Action (a one-shot swing), Bounce (a one-shot hop with squash and stretch), Sway (a gentle
// loop). None is the rest pose.

#include "engine/animation/animator_pose.h"
#include "engine/core/enum_info.h"

namespace engine {

enum class AnimationClipKind { None, Idle, Run, Death, Fall, Dance, Climb, Revive, Action, Bounce, Sway };

struct ClipInfo {
    float length = 1.0f;  // seconds of one cycle, or of the whole one-shot
    bool looping = false;
    bool animatesObject = false;  // moves the object's transform rather than bones
};

[[nodiscard]] ClipInfo GetClipInfo(AnimationClipKind kind);

struct ClipParameters {
    float amplitude = 1.0f;  // scales the clip's swings
    float hipHeight = 1.0f;  // the figure's hip height in model units; body offsets scale with it
};

// The pose at a clip time in seconds: looping clips repeat, one-shots hold their last pose.
void SampleClip(AnimationClipKind kind, float time, const ClipParameters& parameters, AnimatorPose& out);

}  // namespace engine

ENGINE_REFLECT_ENUM(engine::AnimationClipKind, None, Idle, Run, Death, Fall, Dance, Climb, Revive, Action,
                    Bounce, Sway);
