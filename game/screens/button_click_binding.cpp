/*
 * Keeps a table of click methods by name and connects a button to one of them when the binding
 * component wakes. Each entry pairs a finder, which looks up the component on a target object,
 * with a caller, which runs the method on it. Awake checks the references, then the name, then the
 * component, and subscribes to the click only when all three hold. Names must therefore be
 * registered before the bindings that use them wake.
 */
#include "game/screens/button_click_binding.h"

#include <map>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/ui/button.h"

namespace {

// The caller casts its argument to the method's class without a check, so it may only be given a
// component that the finder of the same entry returned.
struct Entry {
    ClickMethods::Finder find;
    ClickMethods::Caller call;
};

std::map<std::string, Entry, std::less<>>& Entries() {
    // Built on first use, so registration works even during static initialization. The transparent
    // std::less<> lets a string_view be looked up without building a string.
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

void ClickMethods::AddEntry(std::string name, Finder find, Caller call) {
    // Registering a name again replaces the earlier entry.
    Entries()[std::move(name)] = Entry{std::move(find), std::move(call)};
}

bool ClickMethods::Contains(std::string_view name) {
    return Entries().find(name) != Entries().end();
}

ClickMethods::Bound ClickMethods::Bind(std::string_view name, engine::GameObject& object) {
    const auto found = Entries().find(name);
    if (found == Entries().end()) {
        return {};
    }
    Bound bound;
    bound.component = found->second.find(object);
    if (bound.component == nullptr) {
        return {};
    }
    // The closure holds a weak reference and checks it at each click, because the button may
    // outlive the component. The caller is copied in, so a click needs no lookup in the table.
    engine::Ref<engine::Component> weak = bound.component;
    bound.call = [weak, caller = found->second.call] {
        if (engine::Component* live = weak.Get()) {
            caller(*live);
        }
    };
    return bound;
}

void ButtonClickBinding::Awake() {
    const std::string where = "ButtonClickBinding on '" + GetGameObject().Path() + "'";
    engine::ui::Button* clicked = button.Get();
    engine::GameObject* object = target.Get();
    if (clicked == nullptr || object == nullptr) {
        engine::Log::Error(where + " needs a button and a target object; the button stays unwired.");
        return;
    }
    // Bind returns the same empty result for an unknown name and for a missing component. Checking
    // the name first lets the log tell the two apart.
    if (!ClickMethods::Contains(method)) {
        engine::Log::Error(where + " names the method '" + method +
                           "', which is not a known click method (such as HomePanel.OnPlayButtonClicked); "
                           "the button stays unwired.");
        return;
    }
    ClickMethods::Bound bound = ClickMethods::Bind(method, *object);
    if (bound.component == nullptr) {
        engine::Log::Error(where + ": the target '" + object->Path() +
                           "' has no component with the method '" + method + "'; the button stays unwired.");
        return;
    }
    // The subscription is handed to the target component, not to this binding.
    bound.component->Keep(clicked->OnClick().Subscribe(std::move(bound.call)));
}

void ButtonClickBinding::Reflect(engine::TypeBuilder<ButtonClickBinding>& type) {
    type.Field("button", &ButtonClickBinding::button)
        .Field("target", &ButtonClickBinding::target)
        .Field("method", &ButtonClickBinding::method);
}
