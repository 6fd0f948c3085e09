#pragma once
// A scene owns its game objects and runs their components' hooks in the frame order of the main
// loop. Destruction is deferred to the end of the frame; references test false from then on.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class Template;

class Scene {
public:
    explicit Scene(std::string name, std::string path = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] const std::string& Path() const { return path; }

    // A new active object with a plain transform, under parent (or at the root).
    GameObject& CreateGameObject(std::string objectName, Transform* parent = nullptr);
    // An object built by a template: inactive to hooks until Activate is called on its root.
    GameObject& CreateUnderConstruction(std::string objectName, std::unique_ptr<Transform> transform,
                                        Transform* parent);
    // Runs Awake and OnEnable, depth first in file order, for a tree built under construction.
    void FinishConstruction(GameObject& root);

    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    [[nodiscard]] int ObjectCount() const { return static_cast<int>(objects.size() - removedSlots); }

    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] GameObject* Find(std::string_view path) const;

    // Deferred destruction; the object (with its subtree) or component disappears at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    // Frame phases, called by the main loop.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void ProcessDestroyed();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Destroys everything now (scene unload).
    void Clear();

    // Internal: called by GameObject and Component on state changes.
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);

private:
    struct HookList {
        std::vector<Component*> items;
        int iterating = 0;
        bool holes = false;
    };

    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void Register(Component& component);
    void Unregister(Component& component);
    void Dispatch(HookList& list, int slot, void (Component::*hook)(), const char* hookName);
    void Compact(HookList& list, int slot);
    void DestroyTree(GameObject& object);
    // Drops the empty slots left by removed objects (always, or once they are half the list).
    void CompactObjects(bool always);
    void DestroyComponentNow(Component& component);
    void Remove(GameObject& object);
    void CallStart(Component& component);

    std::string name;
    std::string path;
    // Creation order. A removed object leaves an empty slot until the next compaction, so that
    // destroying many objects costs linear time, not a search and a shift for each.
    std::vector<std::unique_ptr<GameObject>> objects;
    size_t removedSlots = 0;
    HookList lists[3];  // fixed update, update, late update
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<GameObject>> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
};

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects) {
        if (!object || object->PendingDestroy() || (!includeInactive && !object->ActiveInHierarchy())) {
            continue;
        }
        for (const auto& component : object->Components()) {
            if (component->PendingDestroy()) {
                continue;
            }
            if (T* match = dynamic_cast<T*>(component.get())) {
                if (includeInactive || match->Enabled()) {
                    found.push_back(match);
                }
            }
        }
    }
    return found;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    auto found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

// Destroys through the object's own scene (objects outside any scene are destroyed at once).
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);

}  // namespace engine
