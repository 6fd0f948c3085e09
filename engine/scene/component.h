#pragma once
// The base of every behaviour on a game object.
//
// Lifecycle, in order: Awake (once, when the object is first active in the hierarchy, after all
// fields of its template are set), OnEnable (each time it becomes enabled and active), Start
// (once, before its first FixedUpdate or Update), FixedUpdate (every fixed step), Update (every
// frame), LateUpdate (after every Update of the frame), OnTriggerEnter (a collider entered one of
// the object's triggers), OnDisable, OnDestroy (at the end of the frame in which it was
// destroyed, only if it was awakened), and OnApplicationPause / OnApplicationFocus.
// Only the hooks a class overrides are called: the scene keeps lists per hook.
//
// Template prototypes (see template.h) build components that are never awakened, so a component
// takes engine resources (physics bodies, agents, sound voices) in Awake or OnEnable and gives
// them back in OnDisable or OnDestroy, never in its constructor or destructor alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/subscription.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;
template <class T>
class TypeBuilder;

enum HookBits : uint32_t {
    HookFixedUpdate = 1u << 0,
    HookUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
    HookTriggerEnter = 1u << 3,
    HookApplicationPause = 1u << 4,
    HookApplicationFocus = 1u << 5,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Hooks, overridden by behaviours.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    [[nodiscard]] GameObject& GetGameObject() const { return *owner; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] const std::string& GetName() const override;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    [[nodiscard]] bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines belong to the component: they stop when its object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls by method: Invoke<&LevelsManager::WinAfterTime>(1.3f). They run in game time,
    // also while the object is inactive, and die with the component.
    template <auto Method>
    void Invoke(float seconds);
    template <auto Method>
    void InvokeRepeating(float seconds, float repeatRate);
    template <auto Method>
    void CancelInvoke();
    void CancelInvoke();
    template <auto Method>
    [[nodiscard]] bool IsInvoking() const;

    // Keeps a subscription (a bus event's, a hub signal's, a UI event's) until the component is
    // destroyed: the scene ends it right after OnDestroy. The way to listen from a component.
    void Keep(Subscription subscription) { subscriptions.Add(std::move(subscription)); }
    // Keeps a subscription until the component is next disabled (right after OnDisable); taken
    // in OnEnable, it follows the component's enabled state.
    void KeepWhileEnabled(Subscription subscription) { enabledSubscriptions.Add(std::move(subscription)); }

    [[nodiscard]] uint32_t Hooks() const { return hooks; }
    [[nodiscard]] bool Awakened() const { return awakened; }
    [[nodiscard]] bool Started() const { return started; }
    [[nodiscard]] bool PendingDestroy() const { return pendingDestroy; }

private:
    friend class GameObject;
    friend class Scene;
    template <class T>
    friend uint32_t HooksOf();

    template <auto Method>
    struct InvokeKey {
        static constexpr char tag = 0;
    };
    template <class M>
    struct MethodClass;
    template <class C>
    struct MethodClass<void (C::*)()> {
        using Type = C;
    };

    GameObject* owner = nullptr;
    uint32_t hooks = 0;
    bool enabled = true;
    bool awakened = false;
    bool started = false;
    bool enabledInScene = false;  // OnEnable ran and OnDisable has not
    bool startQueued = false;
    bool pendingDestroy = false;
    int listSlot[3] = {-1, -1, -1};
    Subscriptions subscriptions;
    Subscriptions enabledSubscriptions;
};

// The hooks a class overrides, found at compile time.
template <class T>
uint32_t HooksOf() {
    uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) {
        bits |= HookFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) {
        bits |= HookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) {
        bits |= HookLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)>) {
        bits |= HookTriggerEnter;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), decltype(&Component::OnApplicationPause)>) {
        bits |= HookApplicationPause;
    }
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), decltype(&Component::OnApplicationFocus)>) {
        bits |= HookApplicationFocus;
    }
    return bits;
}

template <auto Method>
void Component::Invoke(float seconds) {
    using C = typename MethodClass<decltype(Method)>::Type;
    C* self = static_cast<C*>(this);
    DelayedCalls::Schedule(GetLife(), &InvokeKey<Method>::tag, seconds, [self] { (self->*Method)(); });
}

template <auto Method>
void Component::InvokeRepeating(float seconds, float repeatRate) {
    using C = typename MethodClass<decltype(Method)>::Type;
    C* self = static_cast<C*>(this);
    DelayedCalls::Schedule(GetLife(), &InvokeKey<Method>::tag, seconds, [self] { (self->*Method)(); }, repeatRate);
}

template <auto Method>
void Component::CancelInvoke() {
    DelayedCalls::Cancel(GetLife(), &InvokeKey<Method>::tag);
}

template <auto Method>
bool Component::IsInvoking() const {
    return DelayedCalls::IsScheduled(GetLife(), &InvokeKey<Method>::tag);
}

}  // namespace engine

namespace engine {
// Notes a class that ENGINE_COMPONENT declared, so that start-up can name any that was never
// registered (TypeRegistry::Unregistered). Always true.
bool DeclareClass(std::string_view className);
}  // namespace engine

// Declares a component or asset class to the registry; put it first in the class body. The class
// then defines `static void Reflect(engine::TypeBuilder<Class>& type)` listing its fields, and its
// library's registration list names it (engine::RegisterType<Class>()).
#define ENGINE_COMPONENT(Class)                                                      \
public:                                                                              \
    static constexpr std::string_view StaticClassName = #Class;                      \
    static void Reflect(::engine::TypeBuilder<Class>& type);                         \
    [[nodiscard]] std::string_view ClassName() const override { return #Class; }     \
    static inline const bool declaredToRegistry = ::engine::DeclareClass(#Class);
#define ENGINE_ASSET(Class) ENGINE_COMPONENT(Class)

#include "engine/scene/game_object.h"
