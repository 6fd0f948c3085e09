/*
 * Keeps the components of an object and tells its scene when the object is switched on or off or
 * gains a component. The transform enters the list in the constructor and leaves it last, and it
 * is also the link to parents and children for the hierarchy walk and the path. Without a scene,
 * or while a template is building the object, nothing is reported.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(std::string objectName, std::unique_ptr<Transform> ownTransform) : name(std::move(objectName)) {
    if (!ownTransform) {
        ownTransform = std::make_unique<Transform>();
    }
    transform = ownTransform.get();
    transform->owner = this;
    components.push_back(std::move(ownTransform));
}

GameObject::~GameObject() {
    // Components go first, the transform (component 0) last, so a component's destructor may still
    // read its transform.
    while (components.size() > 1) {
        components.pop_back();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    const Transform* parentTransform = transform->Parent();
    const bool parentActive = parentTransform == nullptr || parentTransform->GetGameObject().ActiveInHierarchy();
    if (scene == nullptr || constructing) {
        activeInHierarchy = false;
        return;
    }
    // The object's own flag is already stored; under an inactive parent it stays hidden either
    // way, so the scene has nothing to switch.
    if (!parentActive) {
        return;
    }
    if (active) {
        scene->OnActivated(*this);
    } else {
        scene->OnDeactivated(*this);
    }
}

void GameObject::ForEachInHierarchy(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy) {
        return;
    }
    visit(*this);
    // Copy: a visitor may re-parent or add children.
    std::vector<Transform*> children;
    children.reserve(static_cast<size_t>(transform->ChildCount()));
    for (int i = 0; i < transform->ChildCount(); ++i) {
        children.push_back(&transform->GetChild(i));
    }
    for (Transform* child : children) {
        child->GetGameObject().ForEachInHierarchy(visit, includeInactive);
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, uint32_t hooks) {
    Component& added = *component;
    // Owner and hooks must be in place before the scene is told of the component.
    added.owner = this;
    added.hooks = hooks;
    components.push_back(std::move(component));
    if (scene != nullptr && !constructing) {
        scene->OnComponentAdded(added);
    }
    return added;
}

std::string GameObject::Path() const {
    std::string path = name;
    // Goes from leaf to root, prepending each name: "Play", then "Home/Play", then
    // "Canvas/Home/Play".
    for (const Transform* at = transform->Parent(); at != nullptr; at = at->Parent()) {
        path = at->GetGameObject().GetName() + "/" + path;
    }
    return path;
}

}  // namespace engine
