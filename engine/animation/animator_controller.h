#pragma once
// The state graph of an animator, as a design asset:
//
//   { "$class": "AnimatorController", "defaultState": "Idle",
//     "states": [ { "name": "Idle", "clip": "Idle" },
//                 { "name": "Run", "clip": "Run", "speed": 1.2 },
//                 { "name": "Revive", "clip": "Revive" } ],
//     "transitions": [ { "from": "Any", "to": "Run", "trigger": "isRun", "duration": 0.2 },
//                      { "from": "Death", "to": "Revive", "trigger": "isRevive" },
//                      { "from": "Revive", "to": "Run", "exitTime": 1 } ] }
//
// A transition starts from a named state or from "Any" state, and fires on a trigger, on a bool
// flag having a value, on the current state reaching a normalised time (1 = the end of a
// one-shot or one cycle of a loop), or on all the conditions it names. "Any" transitions are
// checked first, then those of the current state, each in file order; one fires per frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clips.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"

namespace engine {

struct AnimatorStateDefinition {
    std::string name;
    AnimationClipKind clip = AnimationClipKind::None;
    float speed = 1.0f;
    float amplitude = 1.0f;
    bool loop = true;  // when content leaves it out: whether the clip loops by nature
};

struct AnimatorTransitionDefinition {
    std::string from;  // a state's name; "Any" or empty for every state
    std::string to;
    std::string trigger;
    std::string flag;
    bool flagValue = true;
    float exitTime = -1.0f;  // normalised time of the current state; negative: no exit time
    float duration = 0.15f;  // cross-fade in seconds
    // An "Any" transition to the state already playing restarts it only when this is set.
    bool canTransitionToSelf = false;
};

class AnimatorController : public Asset {
    ENGINE_ASSET(AnimatorController)

public:
    enum class ParameterKind { Trigger, Bool };
    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Trigger;
    };
    struct State {
        std::string name;
        AnimationClipKind clip = AnimationClipKind::None;
        float speed = 1.0f;
        float amplitude = 1.0f;
        bool loop = true;
        float length = 1.0f;
        bool animatesObject = false;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        int trigger = -1;  // parameter index
        int flag = -1;     // parameter index
        bool flagValue = true;
        float exitTime = -1.0f;
        float duration = 0.15f;
        bool canTransitionToSelf = false;
    };

    // Replaces the graph (controllers built in code); throws ContentError when it is not sound.
    void SetGraph(std::vector<AnimatorStateDefinition> stateList,
                  std::vector<AnimatorTransitionDefinition> transitionList,
                  std::string defaultStateName = {});
    void OnLoaded() override;

    // False when the graph failed its checks; animators using it then hold their pose.
    [[nodiscard]] bool Valid() const { return valid; }
    [[nodiscard]] const std::vector<State>& States() const { return compiledStates; }
    [[nodiscard]] const std::vector<Transition>& Transitions() const { return compiledTransitions; }
    [[nodiscard]] const std::vector<Parameter>& Parameters() const { return parameters; }
    [[nodiscard]] int DefaultState() const { return defaultIndex; }
    [[nodiscard]] int FindState(std::string_view name) const;
    [[nodiscard]] int FindParameter(std::string_view name, ParameterKind kind) const;
    // Whether some state moves the object itself (scenery clips), and whether some poses bones.
    [[nodiscard]] bool AnimatesObject() const { return animatesObject; }
    [[nodiscard]] bool AnimatesBones() const { return animatesBones; }

private:
    void Compile();
    void CompileStates();
    void CompileTransitions();
    // The index of a trigger or flag, added on its first use.
    int AddParameter(const std::string& name, ParameterKind kind, const std::string& field);
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransitionDefinition> transitions;
    std::string defaultState;

    bool valid = false;
    std::vector<State> compiledStates;
    std::vector<Transition> compiledTransitions;
    std::vector<Parameter> parameters;
    int defaultIndex = -1;
    bool animatesObject = false;
    bool animatesBones = false;
};

}  // namespace engine
