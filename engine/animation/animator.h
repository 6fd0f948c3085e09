#pragma once
// Plays a controller's state graph on a character or a piece of scenery.
//
// Triggers are one-shot: a trigger stays set until a transition takes it or ResetTrigger clears
// it, as in common engines; asking for the state that already plays (an "Any" transition without
// canTransitionToSelf) also takes it, so a repeated "isRun" cannot linger and fire long after.
// Names the controller does not use are ignored. Flags are bools that stay as set.
//
// Every frame, after Update, routines and tweens, the animation system advances each enabled
// animator: time moves on, at most one transition fires, and the pose is sampled, cross-faded
// over the transition's duration. A disabled animator holds its pose and state; an object that
// is deactivated and shown again starts over in the default state with its parameters cleared.
// Until an animator has shown a pose, transitions cut instead of fading: a model shown and told
// to run in the same frame starts running at once.
// Scenery clips move the object's own transform, added to whatever else moves it. Character
// clips pose the SkinnedMeshRenderer of the object (or the first one below it), bones matched by
// name once; body offsets scale with its hip height unless hipHeight is set.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_pose.h"
#include "engine/scene/component.h"

namespace engine {

class SkinnedMeshRenderer;

class Animator : public Component {
    ENGINE_COMPONENT(Animator)

public:
    ~Animator() override;

    [[nodiscard]] AnimatorController* Controller() const { return controller; }
    // Starts over in the new controller's default state.
    void SetController(AnimatorController* value);
    [[nodiscard]] float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    // The figure's hip height in model units; 0 takes it from the posed skinned mesh (else 1).
    [[nodiscard]] float HipHeight() const { return hipHeight; }
    void SetHipHeight(float value) { hipHeight = value; }
    // The skinned renderer this animator poses, if any.
    [[nodiscard]] SkinnedMeshRenderer* Skin();

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;

    // Jumps to a state at once, or cross-fades to it; unknown states are ignored.
    void Play(std::string_view state) { CrossFade(state, 0.0f); }
    void CrossFade(std::string_view state, float duration);
    // Back to the default state with every parameter cleared.
    void Rebind();

    [[nodiscard]] std::string_view CurrentStateName() const;
    [[nodiscard]] bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Seconds the current state has played (scaled by the speeds), and the same in cycles of its clip.
    [[nodiscard]] float StateTime() const { return currentTime; }
    [[nodiscard]] float NormalizedTime() const;
    [[nodiscard]] bool IsInTransition() const { return fadeDuration > 0.0f; }
    // The current state's share of the pose: rises from 0 to 1 over a cross-fade, eased in and out.
    [[nodiscard]] float CurrentStateWeight() const;
    [[nodiscard]] const AnimatorPose& Pose() const { return pose; }

    // One frame of the graph and the pose; the animation system calls it for every enabled animator.
    void Advance(float deltaTime);
    static void AdvanceAll(float deltaTime);
    [[nodiscard]] static int EnabledCount();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] bool Ready() const { return controller != nullptr && controller->Valid() && current >= 0; }
    void Initialize();
    void StartTransition(int target, float duration);
    bool TryTransitions();
    void SamplePose();
    void SampleState(int state, float time, AnimatorPose& out) const;
    void ApplyToObject();
    void FindSkin();
    void WriteToSkin();
    void Unlist();

    AnimatorController* controller = nullptr;
    float speed = 1.0f;
    float hipHeight = 0.0f;
    bool randomizePhase = true;

    Ref<SkinnedMeshRenderer> skin;
    bool skinSearched = false;
    std::vector<int8_t> boneMap;  // for each bone of the skin's skeleton, the pose's bone or -1
    float skinHipHeight = 1.0f;

    const AnimatorController* initializedFor = nullptr;
    std::vector<uint8_t> parameters;
    int current = -1;
    int previous = -1;  // the state fading out; -1 with fromSnapshot when fading from a frozen pose
    float currentTime = 0.0f;
    float previousTime = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    bool fromSnapshot = false;
    bool restartOnEnable = false;
    bool shown = false;  // a pose of the current start has been sampled
    float phase = 0.0f;  // fraction of a cycle that looping clips start at, so crowds do not move in step
    AnimatorPose pose;
    AnimatorPose snapshot;
    Vector3 appliedOffset{0.0f};
    Quaternion appliedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 appliedScale{1.0f};
    int listIndex = -1;
};

}  // namespace engine
