/*
 * Implements typed component access: adding, finding on one object, down through its children and
 * up through its parents. Matches go by dynamic_cast, so asking for a base class also finds
 * derived components, and the lookups pass over components waiting to be destroyed. The Component
 * versions forward to the owning object, so a component needs its owner set before calling them.
 */
#pragma once
// Template bodies of Component and GameObject; included by transform.h once all three classes are complete.

namespace engine {

template <class T>
uint32_t HooksOf();

template <class T>
T* GameObject::AddComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    // The hooks are worked out here, while T is still known, and raw is saved above because the
    // move leaves component empty.
    AddComponent(std::move(component), HooksOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components) {
        if (component->PendingDestroy()) {
            continue;
        }
        if (T* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
        if (component->PendingDestroy()) {
            continue;
        }
        if (T* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

// Searches depth first, the object itself before its children: a match on a child of the first
// child comes before one on the second child. An inactive object cuts off its whole subtree unless
// includeInactive is set. With firstOnly, out must start empty, because a non-empty out is what
// stops the search.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy) {
        return;
    }
    for (const auto& component : components) {
        if (component->PendingDestroy()) {
            continue;
        }
        if (T* match = dynamic_cast<T*>(component.get())) {
            out.push_back(match);
            if (firstOnly) {
                return;
            }
        }
    }
    for (int i = 0; i < transform->ChildCount(); ++i) {
        transform->GetChild(i).GetGameObject().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = transform; at != nullptr; at = at->Parent()) {
        const GameObject& object = at->GetGameObject();
        // An inactive object is skipped, but the climb goes on to its parents.
        if (!includeInactive && !object.ActiveInHierarchy()) {
            continue;
        }
        if (T* found = object.GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

}  // namespace engine
