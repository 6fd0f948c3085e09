#pragma once
// A bus listener: a target pointer and a function bound at compile time, two pointers in all.
// Two listeners are equal when both the target and the bound method are the same, which is what
// RemoveListener compares.
//
//   Listener<LevelStarted>::Bind<&HomePanel::OnLevelStarted>(this)   // member, (const T&) or ()
//   Listener<LevelStarted>::Bind<&OnLevelStartedFree>()               // free function
//   Listener<LevelStarted>::BindCallable(recorder)                    // any callable object, by address

#include <functional>
#include <type_traits>

namespace Cindrel {

namespace Internal {
template <class M>
struct MemberOf;
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...) const> {
    using Class = const C;
};
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...) noexcept> {
    using Class = C;
};
template <class R, class C, class... A>
struct MemberOf<R (C::*)(A...) const noexcept> {
    using Class = const C;
};
}  // namespace Internal

template <class T>
class Listener {
public:
    using Thunk = void (*)(void* target, const T& event);

    // Binds a member function taking (const T&) or nothing; the target is normalised to the class
    // that declares the method, so binding through a derived pointer compares equal.
    template <auto Method, class U>
    [[nodiscard]] static Listener Bind(U* target) {
        using C = typename Internal::MemberOf<decltype(Method)>::Class;
        C* owner = target;
        return Listener(const_cast<void*>(static_cast<const void*>(owner)), &CallMember<Method, C>);
    }

    template <auto Function>
    [[nodiscard]] static Listener Bind() {
        return Listener(nullptr, &CallFunction<Function>);
    }

    // The callable must outlive its subscription; it is identified by its address.
    template <class F>
    requires(std::is_invocable_v<F&, const T&> && !std::is_same_v<std::remove_cv_t<F>, Listener>)
        [[nodiscard]] static Listener BindCallable(F& callable) {
        return Listener(const_cast<void*>(static_cast<const void*>(&callable)), &CallCallable<F>);
    }

    void operator()(const T& event) const { thunk(target, event); }
    bool operator==(const Listener& other) const = default;

private:
    Listener(void* boundTarget, Thunk boundThunk) : target(boundTarget), thunk(boundThunk) {}

    template <auto Method, class C>
    static void CallMember(void* object, const T& event) {
        C* self = static_cast<C*>(object);
        if constexpr (std::is_invocable_v<decltype(Method), C*, const T&>) {
            std::invoke(Method, self, event);
        } else {
            std::invoke(Method, self);
        }
    }

    template <auto Function>
    static void CallFunction(void*, const T& event) {
        if constexpr (std::is_invocable_v<decltype(Function), const T&>) {
            std::invoke(Function, event);
        } else {
            std::invoke(Function);
        }
    }

    template <class F>
    static void CallCallable(void* object, const T& event) {
        std::invoke(*static_cast<F*>(object), event);
    }

    void* target;
    Thunk thunk;
};

}  // namespace Cindrel
