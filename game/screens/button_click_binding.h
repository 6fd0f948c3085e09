#pragma once
// Wires a button's click to a public method of a component, as content names it:
//   { "type": "ButtonClickBinding", "button": "Canvas/Home/Play", "target": "Canvas/Home",
//     "method": "HomePanel.OnPlayButtonClicked" }
// Only methods registered by name (ClickMethods::Add) can be named, so content never reaches
// anything else. A binding that names an unknown method or a target without that component logs
// an error and leaves the button unwired.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
}

class ClickMethods {
public:
    // The method's component on the object, or null.
    using Finder = std::function<engine::Component*(engine::GameObject&)>;
    using Caller = std::function<void(engine::Component&)>;

    template <auto Method>
    static void Add(std::string name) {
        using C = typename MethodClass<decltype(Method)>::Type;
        AddEntry(
            std::move(name),
            [](engine::GameObject& object) -> engine::Component* { return object.GetComponent<C>(); },
            [](engine::Component& component) { (static_cast<C&>(component).*Method)(); });
    }
    struct Bound {
        engine::Component* component = nullptr;  // null when the object has no such component
        std::function<void()> call;              // does nothing once the component is gone
    };

    [[nodiscard]] static bool Contains(std::string_view name);
    // The named method of the component on the object that carries it; the method must be known.
    [[nodiscard]] static Bound Bind(std::string_view name, engine::GameObject& object);

private:
    template <class M>
    struct MethodClass;
    template <class C>
    struct MethodClass<void (C::*)()> {
        using Type = C;
    };
    static void AddEntry(std::string name, Finder find, Caller call);
};

class ButtonClickBinding : public engine::Component {
    ENGINE_COMPONENT(ButtonClickBinding)
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> target;
    // "<Component class>.<method>", for example "HomePanel.OnPlayButtonClicked".
    std::string method;

    void Awake() override;
};
