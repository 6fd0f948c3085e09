/*
 * Reads the authored state graph and compiles it into index-based tables. The two codecs turn JSON
 * records into definitions, which refer to states and parameters by name. Compile then checks them
 * and resolves each name to an index, states first because transitions look their ends up among
 * them. The first problem found throws a ContentError naming the field, and the controller stays
 * invalid until a later compile succeeds.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>

#include "engine/animation/record_codec.h"
#include "engine/core/content_error.h"
#include "engine/scene/reflect.h"

namespace engine {

template <>
struct FieldCodec<AnimatorStateDefinition> {
    // One table serves both Read and Write, so a member added here is loaded and saved under the
    // same key.
    static const std::vector<RecordMember<AnimatorStateDefinition>>& Members() {
        using S = AnimatorStateDefinition;
        static const std::vector<RecordMember<S>> members = {
            Member("name", &S::name),           Member("clip", &S::clip), Member("speed", &S::speed),
            Member("amplitude", &S::amplitude), Member("loop", &S::loop),
        };
        return members;
    }
    static std::string Name() { return "animator state"; }
    static void Read(const nlohmann::json& j, AnimatorStateDefinition& state, ReadContext& c) {
        ReadRecord(j, state, c, Members(), "an animator state");
        // Has to follow ReadRecord, since the fallback depends on the clip just read: with "loop"
        // left out, a Sway state loops and an Action state plays once.
        if (!j.contains("loop")) {
            state.loop = GetClipInfo(state.clip).looping;
        }
    }
    static void Write(const AnimatorStateDefinition& state, nlohmann::json& out) {
        WriteRecord(state, out, Members());
    }
};

template <>
struct FieldCodec<AnimatorTransitionDefinition> {
    static const std::vector<RecordMember<AnimatorTransitionDefinition>>& Members() {
        using T = AnimatorTransitionDefinition;
        static const std::vector<RecordMember<T>> members = {
            Member("from", &T::from),           Member("to", &T::to),
            Member("trigger", &T::trigger),     Member("flag", &T::flag),
            Member("flagValue", &T::flagValue), Member("exitTime", &T::exitTime),
            Member("duration", &T::duration),   Member("canTransitionToSelf", &T::canTransitionToSelf),
        };
        return members;
    }
    static std::string Name() { return "animator transition"; }
    static void Read(const nlohmann::json& j, AnimatorTransitionDefinition& transition, ReadContext& c) {
        ReadRecord(j, transition, c, Members(), "an animator transition");
    }
    static void Write(const AnimatorTransitionDefinition& transition, nlohmann::json& out) {
        WriteRecord(transition, out, Members());
    }
};

// Only the authored graph is reflected; the compiled tables are derived from it and rebuilt by
// Compile.
void AnimatorController::Reflect(TypeBuilder<AnimatorController>& type) {
    type.Field("defaultState", &AnimatorController::defaultState)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions);
}

namespace {
// Both spellings are free to mean every state because CompileStates refuses them as state names.
bool IsAny(const std::string& name) {
    return name.empty() || name == "Any";
}
}  // namespace

// The new graph is stored before it is checked, so when Compile throws, the rejected definitions
// remain and Valid() is false.
void AnimatorController::SetGraph(std::vector<AnimatorStateDefinition> stateList,
                                  std::vector<AnimatorTransitionDefinition> transitionList,
                                  std::string defaultStateName) {
    states = std::move(stateList);
    transitions = std::move(transitionList);
    defaultState = std::move(defaultStateName);
    Compile();
}

void AnimatorController::OnLoaded() {
    Compile();
}

// Searches the compiled states, so during CompileStates it sees just those already added. The
// duplicate check relies on that.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < compiledStates.size(); ++i) {
        if (compiledStates[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The kind must match too: asking for a trigger's name as a Bool gives -1.
int AnimatorController::FindParameter(std::string_view name, ParameterKind kind) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].kind == kind && parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AnimatorController::Fail(const std::string& field, const std::string& problem) const {
    throw ContentError(Path(), "", field, problem);
}

void AnimatorController::Compile() {
    // Stays false until both passes finish, so an exception from either leaves the controller
    // marked invalid. The tables are emptied first because the lookups used while compiling read
    // them.
    valid = false;
    compiledStates.clear();
    compiledTransitions.clear();
    parameters.clear();
    defaultIndex = -1;
    animatesObject = false;
    animatesBones = false;
    CompileStates();
    CompileTransitions();
    valid = true;
}

void AnimatorController::CompileStates() {
    if (states.empty()) {
        Fail("states", "a controller needs at least one state");
    }
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorStateDefinition& definition = states[i];
        const std::string field = "states[" + std::to_string(i) + "]";
        if (definition.name.empty() || definition.name == "Any") {
            Fail(field + ".name", "every state needs a name other than \"Any\"");
        }
        if (FindState(definition.name) >= 0) {
            Fail(field + ".name", "two states are named '" + definition.name + "'");
        }
        if (!std::isfinite(definition.speed) || !std::isfinite(definition.amplitude)) {
            Fail(field, "speed and amplitude must be finite numbers");
        }
        const ClipInfo info = GetClipInfo(definition.clip);
        compiledStates.push_back({definition.name, definition.clip, definition.speed, definition.amplitude,
                                  definition.loop, info.length, info.animatesObject});
        // A graph may mix both sorts of clip and set both flags; a state with the None clip sets
        // neither.
        animatesObject = animatesObject || info.animatesObject;
        animatesBones = animatesBones || (!info.animatesObject && definition.clip != AnimationClipKind::None);
    }
    // An empty name picks the first state, which exists because an empty list was refused above.
    defaultIndex = defaultState.empty() ? 0 : FindState(defaultState);
    if (defaultIndex < 0) {
        Fail("defaultState", "there is no state named '" + defaultState + "'");
    }
}

// Transitions naming the same trigger share one index: the first "isRun" adds the entry, the next
// finds it. One name cannot serve as both kinds.
int AnimatorController::AddParameter(const std::string& name, ParameterKind kind, const std::string& field) {
    const ParameterKind other = kind == ParameterKind::Trigger ? ParameterKind::Bool : ParameterKind::Trigger;
    if (FindParameter(name, other) >= 0) {
        Fail(field, "'" + name + "' is used both as a trigger and as a flag");
    }
    int index = FindParameter(name, kind);
    if (index < 0) {
        index = static_cast<int>(parameters.size());
        parameters.push_back({name, kind});
    }
    return index;
}

void AnimatorController::CompileTransitions() {
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransitionDefinition& definition = transitions[i];
        const std::string field = "transitions[" + std::to_string(i) + "]";
        Transition transition;
        transition.from = IsAny(definition.from) ? -1 : FindState(definition.from);
        // -1 stands both for any state and for a failed lookup, so the name is tested again to
        // tell them apart.
        if (!IsAny(definition.from) && transition.from < 0) {
            Fail(field + ".from", "there is no state named '" + definition.from + "' (or write \"Any\")");
        }
        transition.to = FindState(definition.to);
        if (transition.to < 0) {
            Fail(field + ".to", "there is no state named '" + definition.to + "'");
        }
        // An exit time of 0 counts as a condition; the default of -1 does not.
        if (definition.trigger.empty() && definition.flag.empty() && definition.exitTime < 0.0f) {
            Fail(field, "a transition needs a trigger, a flag or an exit time, or it would fire every frame");
        }
        // The negated comparison also catches NaN, which fails every comparison, and isfinite
        // catches infinity. Zero is accepted.
        if (!(definition.duration >= 0.0f) || !std::isfinite(definition.duration)) {
            Fail(field + ".duration", "the cross-fade lasts zero or more seconds");
        }
        // A condition left unnamed keeps its index at -1 and adds no parameter.
        if (!definition.trigger.empty()) {
            transition.trigger = AddParameter(definition.trigger, ParameterKind::Trigger, field + ".trigger");
        }
        if (!definition.flag.empty()) {
            transition.flag = AddParameter(definition.flag, ParameterKind::Bool, field + ".flag");
        }
        transition.flagValue = definition.flagValue;
        transition.exitTime = definition.exitTime;
        transition.duration = definition.duration;
        transition.canTransitionToSelf = definition.canTransitionToSelf;
        // Appended in file order, which decides the transition that wins when several could fire.
        compiledTransitions.push_back(transition);
    }
}

}  // namespace engine
