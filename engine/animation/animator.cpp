/*
 * Runs one state machine per component and turns its state into a pose. AdvanceAll walks a shared
 * list of enabled animators, and Advance moves time on, tries transitions, samples the pose and
 * then writes it to the transform, the skin or both. State numbers and parameter slots are indices
 * into one particular controller, so initializedFor records which one they belong to. Because the
 * controller field can also change without SetController, the methods compare the two before they
 * use an index, and those that change state initialize first.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/reflect.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Never destroyed: scenes torn down at process exit still unlist their components here.
std::vector<Animator*>& EnabledAnimators() {
    // A union does not destroy its members by itself, so with the empty destructor the vector
    // outlives the destruction of statics. The constructor has to start the vector's life by hand
    // for the same reason.
    union Storage {
        std::vector<Animator*> list;
        Storage() : list() {}
        ~Storage() {}
    };
    static Storage storage;
    return storage.list;
}

float Smooth(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v * v * (3.0f - 2.0f * v);
}

// A fraction in [0, 1) from an id; the same object gets the same phase in every run.
float PhaseOf(uint64_t id) {
    // The shifts and multiplications spread neighbouring ids over the whole range, so objects
    // created one after another do not get similar phases.
    uint64_t z = id + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift keeps the top 24 bits, which a float holds exactly. The largest result is
    // therefore 1 - 1/2^24 and never rounds up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("hipHeight", &Animator::hipHeight)
        .Field("randomizePhase", &Animator::randomizePhase);
}

// Does nothing if OnDisable has already unlisted the animator; otherwise the list would keep a
// dangling pointer.
Animator::~Animator() {
    Unlist();
}

void Animator::Awake() {
    if (controller != nullptr && !controller->Valid()) {
        Log::Warning("Animator on '" + GetGameObject().Path() + "': the controller '" + controller->Path() +
                     "' failed its checks, so the animator holds its pose");
    }
    // A trigger or bool set before Awake has already initialized the animator, and doing it again
    // would erase that value.
    if (initializedFor != controller) {
        Initialize();
    }
}

void Animator::OnEnable() {
    // Allows one new search per enabling, so a skin added in the meantime is found.
    skinSearched = false;
    // The index is the size before push_back, which is the slot this animator is about to take.
    listIndex = static_cast<int>(EnabledAnimators().size());
    EnabledAnimators().push_back(this);
    if (restartOnEnable) {
        restartOnEnable = false;
        Rebind();
    }
}

void Animator::OnDisable() {
    Unlist();
    // Only a hidden object starts over; a disabled animator keeps its state to go on from.
    restartOnEnable = !GetGameObject().ActiveInHierarchy();
}

// Removes in constant time by moving the last animator into the freed slot. With A, B, C listed,
// removing A puts C at 0 and sets its listIndex to 0. If this animator is itself the last, it is
// moved onto itself, so its own index may be set to -1 only at the end. The list order is not
// kept, and animators must not depend on it.
void Animator::Unlist() {
    if (listIndex < 0) {
        return;
    }
    auto& list = EnabledAnimators();
    list[static_cast<size_t>(listIndex)] = list.back();
    list[static_cast<size_t>(listIndex)]->listIndex = listIndex;
    list.pop_back();
    listIndex = -1;
}

void Animator::AdvanceAll(float deltaTime) {
    auto& list = EnabledAnimators();
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->Advance(deltaTime);
    }
}

int Animator::EnabledCount() {
    return static_cast<int>(EnabledAnimators().size());
}

// Starts over even when value is the controller already in use.
void Animator::SetController(AnimatorController* value) {
    controller = value;
    Initialize();
}

// Records the controller first, even a null or invalid one, so the comparison elsewhere does not
// start this again on each call. The pose and the applied offset, rotation and scale are left
// alone on purpose: ApplyToObject still needs them to take its last contribution off the
// transform.
void Animator::Initialize() {
    initializedFor = controller;
    parameters.clear();
    current = -1;
    previous = -1;
    currentTime = 0.0f;
    previousTime = 0.0f;
    fadeElapsed = 0.0f;
    fadeDuration = 0.0f;
    fromSnapshot = false;
    shown = false;
    phase = randomizePhase ? PhaseOf(InstanceId()) : 0.0f;
    if (controller == nullptr || !controller->Valid()) {
        return;
    }
    // One byte per parameter, for triggers and bools alike, in the controller's order. All start
    // cleared.
    parameters.assign(controller->Parameters().size(), 0);
    current = controller->DefaultState();
}

void Animator::Rebind() {
    Initialize();
}

void Animator::SetTrigger(std::string_view name) {
    // Must come before the value is stored; a later Initialize would clear it again.
    if (initializedFor != controller) {
        Initialize();
    }
    if (controller == nullptr || !controller->Valid()) {
        return;
    }
    const int index = controller->FindParameter(name, AnimatorController::ParameterKind::Trigger);
    if (index >= 0) {
        parameters[static_cast<size_t>(index)] = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    // After a change of controller the slots still belong to the old one. There is nothing to
    // clear then, because Initialize starts with all triggers unset.
    if (controller == nullptr || initializedFor != controller || !controller->Valid()) {
        return;
    }
    const int index = controller->FindParameter(name, AnimatorController::ParameterKind::Trigger);
    if (index >= 0) {
        parameters[static_cast<size_t>(index)] = 0;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    // A const method cannot initialize, so it answers what a fresh start would give: not set.
    if (controller == nullptr || initializedFor != controller || !controller->Valid()) {
        return false;
    }
    const int index = controller->FindParameter(name, AnimatorController::ParameterKind::Trigger);
    return index >= 0 && parameters[static_cast<size_t>(index)] != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (initializedFor != controller) {
        Initialize();
    }
    if (controller == nullptr || !controller->Valid()) {
        return;
    }
    const int index = controller->FindParameter(name, AnimatorController::ParameterKind::Bool);
    if (index >= 0) {
        parameters[static_cast<size_t>(index)] = value ? 1 : 0;
    }
}

bool Animator::GetBool(std::string_view name) const {
    if (controller == nullptr || initializedFor != controller || !controller->Valid()) {
        return false;
    }
    const int index = controller->FindParameter(name, AnimatorController::ParameterKind::Bool);
    return index >= 0 && parameters[static_cast<size_t>(index)] != 0;
}

// Goes around the transition table: no conditions are checked and no trigger is used up. Naming
// the state that already plays restarts it.
void Animator::CrossFade(std::string_view state, float duration) {
    if (initializedFor != controller) {
        Initialize();
    }
    if (!Ready()) {
        return;
    }
    const int target = controller->FindState(state);
    if (target >= 0) {
        StartTransition(target, duration);
    }
}

std::string_view Animator::CurrentStateName() const {
    if (!Ready() || initializedFor != controller) {
        return {};
    }
    return controller->States()[static_cast<size_t>(current)].name;
}

// Not wrapped for loops: 1.65 s in a state of 0.66 s gives 2.5. An exit time of 2 thus means two
// full cycles. The random phase is not counted.
float Animator::NormalizedTime() const {
    if (!Ready()) {
        return 0.0f;
    }
    const float length = controller->States()[static_cast<size_t>(current)].length;
    return length > 0.0f ? currentTime / length : 0.0f;
}

// A quarter of the way through a fade the weight is 0.156, not 0.25.
float Animator::CurrentStateWeight() const {
    return fadeDuration > 0.0f ? Smooth(fadeElapsed / fadeDuration) : 1.0f;
}

// Chooses between a fade from a state, a fade from a frozen pose and a cut. Only one outgoing
// state can be tracked, so a fade that interrupts another copies the pose last shown and drops
// both older states.
void Animator::StartTransition(int target, float duration) {
    if (duration > 0.0f && shown) {
        if (fadeDuration > 0.0f) {
            // Interrupting a cross-fade: fade on from what is shown now.
            snapshot = pose;
            fromSnapshot = true;
            previous = -1;
        } else {
            // The outgoing state keeps its time and goes on playing during the fade.
            previous = current;
            previousTime = currentTime;
            fromSnapshot = false;
        }
        fadeDuration = duration;
        fadeElapsed = 0.0f;
    } else {
        fadeDuration = 0.0f;
        previous = -1;
        fromSnapshot = false;
    }
    current = target;
    currentTime = 0.0f;
}

// Fires at most one transition. The first pass looks only at those from any state (from is -1),
// the second at those from the current state, so the former win whatever their place in the table;
// within a pass the table order decides.
bool Animator::TryTransitions() {
    const auto& transitions = controller->Transitions();
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorController::Transition& transition : transitions) {
            if (pass == 0 ? transition.from != -1 : transition.from != current) {
                continue;
            }
            if (transition.trigger >= 0 && parameters[static_cast<size_t>(transition.trigger)] == 0) {
                continue;
            }
            if (transition.flag >= 0 &&
                (parameters[static_cast<size_t>(transition.flag)] != 0) != transition.flagValue) {
                continue;
            }
            // A negative exit time means there is none.
            if (transition.exitTime >= 0.0f && NormalizedTime() < transition.exitTime) {
                continue;
            }
            // The trigger is taken only once all conditions hold, but before the check for the
            // same state below. Swapping the two would leave a repeated trigger set, to fire later
            // from another state.
            if (transition.trigger >= 0) {
                parameters[static_cast<size_t>(transition.trigger)] = 0;
            }
            if (transition.from == -1 && transition.to == current && !transition.canTransitionToSelf) {
                continue;
            }
            StartTransition(transition.to, transition.duration);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    if (initializedFor != controller) {
        Initialize();
    }
    if (!Ready()) {
        return;
    }
    const auto& states = controller->States();
    const float step = deltaTime * speed;
    // Time moves before the transitions are tried, so exit times see this frame's time and a newly
    // entered state is sampled at 0.
    currentTime += step * states[static_cast<size_t>(current)].speed;
    if (fadeDuration > 0.0f) {
        if (previous >= 0) {
            previousTime += step * states[static_cast<size_t>(previous)].speed;
        }
        // The absolute value lets fades finish when a negative speed plays backwards. The states'
        // own speeds do not change a fade, but an animator speed of 0 freezes it.
        fadeElapsed += std::abs(step);
    }
    TryTransitions();
    if (controller->AnimatesBones()) {
        // Must run before SamplePose, which reads the hip height measured here.
        FindSkin();
    }
    SamplePose();
    if (controller->AnimatesObject()) {
        ApplyToObject();
    }
    if (controller->AnimatesBones()) {
        WriteToSkin();
    }
}

SkinnedMeshRenderer* Animator::Skin() {
    FindSkin();
    return skin.Get();
}

// Finds the renderer once and maps its bones by name. Without skinSearched, an object that has no
// skin would be searched again every frame.
void Animator::FindSkin() {
    SkinnedMeshRenderer* renderer = skin.Get();
    if (renderer == nullptr && !skinSearched) {
        skinSearched = true;
        renderer = GetGameObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
        skin = renderer;
    }
    // The map is built when its size differs from the bone count, which includes the first time.
    if (renderer == nullptr || static_cast<int>(boneMap.size()) == renderer->BoneCount()) {
        return;
    }
    const meshes::Skeleton& skeleton = renderer->GetSkeleton();
    boneMap.assign(skeleton.bones.size(), -1);
    for (size_t i = 0; i < skeleton.bones.size(); ++i) {
        const HumanoidBone bone = FindBone(skeleton.bones[i].name);
        if (bone != HumanoidBone::Count) {
            boneMap[i] = static_cast<int8_t>(bone);
        }
    }
    // Takes the height of the first bone at rest as the hip height, or 1 for an empty skeleton.
    skinHipHeight = skeleton.bones.empty() ? 1.0f : skeleton.bones[0].restPosition.y;
}

void Animator::WriteToSkin() {
    SkinnedMeshRenderer* renderer = skin.Get();
    if (renderer == nullptr) {
        return;
    }
    const std::span<Quaternion> rotations = renderer->BoneRotations();
    for (size_t i = 0; i < rotations.size() && i < boneMap.size(); ++i) {
        // Bones without a humanoid counterpart get the identity, so no older rotation stays on
        // them.
        rotations[i] = boneMap[i] >= 0 ? pose.rotations[static_cast<size_t>(boneMap[i])] : math::Identity();
    }
    renderer->SetRootOffset(pose.rootOffset);
}

void Animator::SampleState(int state, float time, AnimatorPose& out) const {
    const AnimatorController::State& s = controller->States()[static_cast<size_t>(state)];
    float t = time;
    if (s.loop) {
        t += phase * s.length;
        t -= std::floor(t / s.length) * s.length;
    } else {
        t = std::clamp(t, 0.0f, s.length);
    }
    // A height set by hand wins, then the one measured on the skin, then 1.
    const float hip = hipHeight > 0.0f ? hipHeight : (skin ? skinHipHeight : 1.0f);
    SampleClip(s.clip, t, ClipParameters{s.amplitude, hip}, out);
}

void Animator::SamplePose() {
    // A finished fade is closed before sampling, so this frame already shows the current state
    // alone.
    if (fadeDuration > 0.0f && fadeElapsed >= fadeDuration) {
        fadeDuration = 0.0f;
        previous = -1;
        fromSnapshot = false;
    }
    shown = true;
    if (fadeDuration <= 0.0f) {
        SampleState(current, currentTime, pose);
        return;
    }
    // Animators advance one after another on the main thread, so two scratch poses serve all.
    static AnimatorPose fading;
    static AnimatorPose target;
    if (!fromSnapshot) {
        // A snapshot is frozen and needs no sampling; previous is -1 in that case and would not be
        // a valid index.
        SampleState(previous, previousTime, fading);
    }
    SampleState(current, currentTime, target);
    BlendPoses(fromSnapshot ? snapshot : fading, target, CurrentStateWeight(), pose);
}

// Takes off what was added last time and adds the new value, so movement from elsewhere survives.
// With a position of 5.3 and an applied offset of 0.3, a new offset of 0.5 gives 5.5. Unchanged
// values do not touch the transform.
void Animator::ApplyToObject() {
    Transform& transform = GetTransform();
    if (pose.objectOffset != appliedOffset) {
        transform.SetLocalPosition(transform.LocalPosition() - appliedOffset + pose.objectOffset);
        appliedOffset = pose.objectOffset;
    }
    if (pose.objectRotation != appliedRotation) {
        // The animated rotation is the right-hand factor, so its inverse has to be multiplied on
        // the right as well, before the new one. Normalizing stops rounding errors from building
        // up over many frames.
        transform.SetLocalRotation(
            glm::normalize(transform.LocalRotation() * glm::inverse(appliedRotation) * pose.objectRotation));
        appliedRotation = pose.objectRotation;
    }
    if (pose.objectScale != appliedScale) {
        // Divides per axis, so a scale that was applied must not have a 0 in it.
        transform.SetLocalScale(transform.LocalScale() / appliedScale * pose.objectScale);
        appliedScale = pose.objectScale;
    }
}

}  // namespace engine
