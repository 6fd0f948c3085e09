#pragma once
// A named object of a scene: a tag, a layer, an active flag, a transform (always its first
// component) and further components. An inactive object hides its whole subtree.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Objects are made by a Scene (or a template's prototype), never directly by game code.
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    [[nodiscard]] const std::string& GetName() const override { return name; }
    void SetName(std::string value) { name = std::move(value); }
    [[nodiscard]] const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    [[nodiscard]] bool CompareTag(std::string_view value) const { return tag == value; }
    [[nodiscard]] int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    [[nodiscard]] Transform& GetTransform() const { return *transform; }
    [[nodiscard]] Scene* GetScene() const { return scene; }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // The object and every descendant, depth first.
    void ForEachInHierarchy(const std::function<void(GameObject&)>& visit, bool includeInactive = true);

    template <class T>
    T* AddComponent();
    // Adds a component made elsewhere (the registry's factory); hooks as for AddComponent.
    Component& AddComponent(std::unique_ptr<Component> component, uint32_t hooks);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = true) const;

    [[nodiscard]] bool PendingDestroy() const { return pendingDestroy; }
    [[nodiscard]] bool UnderConstruction() const { return constructing; }
    // The path of names from the root ("Canvas/Home/Play"), for messages.
    [[nodiscard]] std::string Path() const;

private:
    friend class Scene;
    friend class Component;
    friend class TemplateInstantiator;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool pendingDestroy = false;
    bool constructing = false;  // built by a template: hooks wait until the whole tree is ready
    Scene* scene = nullptr;
    size_t sceneSlot = 0;  // index in the scene's object list
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine

#include "engine/scene/transform.h"
