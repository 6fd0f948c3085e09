/*
 * Carries game objects and their components from creation to removal and calls their hooks on the
 * way. An object enters under construction, and activation then walks its tree, waking and
 * enabling components. Enabling puts a component in the per-hook lists and queues its Start, and
 * the frame methods walk those lists and skip whatever has not started. Destruction by default
 * sets a flag and queues a reference, which ProcessDestroyed later works off. Hooks may create,
 * disable or destroy things in the middle of a walk, so removal leaves empty entries behind and
 * compaction waits until it can renumber them.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <string>

#include "engine/core/callback_guard.h"
#include "engine/time/delayed_calls.h"
#include "engine/time/routine.h"

namespace engine {
namespace {
// The index here is also the index into lists and into Component::listSlot, so the three must keep
// the same order.
constexpr uint32_t ListHook[3] = {HookFixedUpdate, HookUpdate, HookLateUpdate};

// Gives for example "Door.Update on 'House/Door'".
std::string Where(const Component& component, const char* hook) {
    return std::string(component.ClassName()) + "." + hook + " on '" + component.GetGameObject().Path() + "'";
}

// Calls a hook; the description of the call is only built when it fails.
template <class Fn>
void Guarded(const Component& component, const char* hook, Fn&& fn) {
    // A throwing hook is reported and swallowed here, so the loops that call hooks go on with the
    // next component.
    try {
        fn();
    } catch (...) {
        CallbackGuard::Report(Where(component, hook), std::current_exception());
    }
}
}  // namespace

Scene::Scene(std::string sceneName, std::string scenePath) : name(std::move(sceneName)), path(std::move(scenePath)) {}

// Clear runs here, while the lists and queues still exist, because destroy hooks may reach back
// into the scene.
Scene::~Scene() { Clear(); }

GameObject& Scene::CreateGameObject(std::string objectName, Transform* parent) {
    GameObject& object = CreateUnderConstruction(std::move(objectName), nullptr, parent);
    FinishConstruction(object);
    return object;
}

GameObject& Scene::CreateUnderConstruction(std::string objectName, std::unique_ptr<Transform> transform,
                                           Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(objectName), std::move(transform));
    GameObject& created = *object;
    created.scene = this;
    // OnActivated returns at once while this is set, so attaching the object to an active parent
    // below wakes nothing half-built.
    created.constructing = true;
    // The size before push_back is the index the object is about to get. Remove uses it to find
    // the slot without a search.
    created.sceneSlot = objects.size();
    objects.push_back(std::move(object));
    if (parent != nullptr) {
        created.GetTransform().SetParent(parent, false);
    }
    return created;
}

void Scene::FinishConstruction(GameObject& root) {
    // The flag is cleared on the whole tree before the first hook, since OnActivated skips a child
    // that still carries it.
    root.ForEachInHierarchy([](GameObject& object) { object.constructing = false; });
    const Transform* parent = root.GetTransform().Parent();
    const bool parentActive = parent == nullptr || parent->GetGameObject().ActiveInHierarchy();
    // Under an inactive parent nothing is called now; the tree gets its Awake when an ancestor is
    // activated.
    if (parentActive && root.ActiveSelf()) {
        OnActivated(root);
    }
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects) {
        if (object && object->GetTransform().Parent() == nullptr && !object->PendingDestroy()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects) {
        if (object && object->ActiveInHierarchy() && !object->PendingDestroy() && object->CompareTag(tag)) {
            return object.get();
        }
    }
    return nullptr;
}

// For "House/Door/Knob" the head is "House" and "Door/Knob" is searched below it. Roots may share
// a name, so a root without the rest of the path does not end the search. Inactive objects are
// found too, unlike in FindWithTag.
GameObject* Scene::Find(std::string_view objectPath) const {
    const size_t slash = objectPath.find('/');
    const std::string_view head = objectPath.substr(0, slash);
    for (GameObject* root : RootObjects()) {
        if (root->GetName() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root;
        }
        if (Transform* found = root->GetTransform().Find(objectPath.substr(slash + 1))) {
            return &found->GetGameObject();
        }
    }
    return nullptr;
}

// Activation: the subtree's objects that are now active get Awake (first time) and OnEnable,
// component by component in order, parents before children.
void Scene::OnActivated(GameObject& object) {
    // The parent's state is not checked here: the caller must know that everything above the
    // object is active.
    if (object.constructing || !object.ActiveSelf() || object.pendingDestroy) {
        return;
    }
    object.activeInHierarchy = true;
    // The size is read again on each turn because Awake and OnEnable may add components. The
    // reference is to the component itself, so it survives growth of the vector.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.pendingDestroy) {
            continue;
        }
        if (!component.awakened) {
            // Set before the call, so an activation caused from within Awake does not run Awake a
            // second time.
            component.awakened = true;
            Guarded(component, "Awake", [&] { component.Awake(); });
            // Components and children not reached yet are picked up by the next activation, which
            // looks at awakened and enabledInScene one by one.
            if (!object.activeInHierarchy) {
                return;  // Awake deactivated its own object
            }
        }
        if (component.enabled && !component.enabledInScene) {
            EnableComponent(component);
        }
    }
    // The children are copied first because their hooks may add, move or reorder children during
    // the loop.
    std::vector<Transform*> children;
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i) {
        children.push_back(&object.GetTransform().GetChild(i));
    }
    for (Transform* child : children) {
        GameObject& childObject = child->GetGameObject();
        // Checked again for each child: an earlier sibling's hook may have deactivated this object
        // or already activated the child.
        if (object.activeInHierarchy && childObject.ActiveSelf() && !childObject.activeInHierarchy) {
            OnActivated(childObject);
        }
    }
}

void Scene::OnDeactivated(GameObject& object) {
    // Below an inactive object nothing is active, so the recursion can end here.
    if (!object.activeInHierarchy) {
        return;
    }
    // Cleared before the hooks run, so a component re-enabled from OnDisable is not put back in
    // the lists. The component's own enabled flag is untouched, and reactivation brings it back.
    object.activeInHierarchy = false;
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.enabledInScene) {
            DisableComponent(component);
        }
        // Deactivating an object stops its routines, like common engines; delayed calls go on.
        Routines::StopAll(component.GetLife());
    }
    for (int i = 0; i < object.GetTransform().ChildCount(); ++i) {
        OnDeactivated(object.GetTransform().GetChild(i).GetGameObject());
    }
}

void Scene::OnComponentAdded(Component& component) {
    GameObject& object = component.GetGameObject();
    // On an inactive object the component waits; OnActivated will give it Awake and OnEnable.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    component.awakened = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
    // Awake may have disabled the component or deactivated the object. It may also have switched
    // the component off and on, in which case OnComponentEnabledChanged has enabled it already and
    // OnEnable must not run twice.
    if (component.enabled && object.ActiveInHierarchy() && !component.enabledInScene) {
        EnableComponent(component);
    }
}

void Scene::OnComponentEnabledChanged(Component& component) {
    if (!component.GetGameObject().ActiveInHierarchy() || !component.awakened || component.pendingDestroy) {
        return;
    }
    if (component.enabled && !component.enabledInScene) {
        EnableComponent(component);
    } else if (!component.enabled && component.enabledInScene) {
        DisableComponent(component);
    }
}

// Start is queued rather than called, and Dispatch passes over components that have not started,
// so the frame hooks wait for it. The flag and the lists are set before OnEnable, so a component
// that disables itself there is taken out again by the normal path.
void Scene::EnableComponent(Component& component) {
    component.enabledInScene = true;
    Register(component);
    // startQueued keeps a component that is switched off and on before its Start from entering the
    // queue twice.
    if (!component.started && !component.startQueued) {
        component.startQueued = true;
        pendingStarts.emplace_back(&component);
    }
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void Scene::DisableComponent(Component& component) {
    component.enabledInScene = false;
    Unregister(component);
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    // Dropped after OnDisable, so the hook still runs with these subscriptions in place.
    component.enabledSubscriptions.Clear();
}

void Scene::Register(Component& component) {
    for (int slot = 0; slot < 3; ++slot) {
        // A negative listSlot means "not in this list", which makes a repeated call harmless to
        // the list.
        if ((component.hooks & ListHook[slot]) != 0 && component.listSlot[slot] < 0) {
            component.listSlot[slot] = static_cast<int>(lists[slot].items.size());
            lists[slot].items.push_back(&component);
        }
    }
}

// The entry is set to null instead of erased, because Dispatch may be walking the list by index
// and every later component would shift. Compact closes the gap at once when no walk is under way.
void Scene::Unregister(Component& component) {
    for (int slot = 0; slot < 3; ++slot) {
        const int index = component.listSlot[slot];
        if (index >= 0) {
            lists[slot].items[static_cast<size_t>(index)] = nullptr;
            lists[slot].holes = true;
            component.listSlot[slot] = -1;
        }
    }
    Compact(lists[0], 0);
    Compact(lists[1], 1);
    Compact(lists[2], 2);
}

// Closes the gaps and keeps the order: [A, null, C] becomes [A, C], and C's listSlot goes from 2
// to 1. While a walk is running it does nothing; Dispatch calls it again at its end.
void Scene::Compact(HookList& list, int slot) {
    if (list.iterating > 0 || !list.holes) {
        return;
    }
    size_t write = 0;
    for (Component* component : list.items) {
        if (component != nullptr) {
            component->listSlot[slot] = static_cast<int>(write);
            list.items[write++] = component;
        }
    }
    list.items.resize(write);
    list.holes = false;
}

void Scene::CallStart(Component& component) {
    // Set before the call, so a Start that throws still counts as done and is not repeated each
    // frame.
    component.started = true;
    Guarded(component, "Start", [&] { component.Start(); });
}

void Scene::RunPendingStarts() {
    // Start may enable further components; they are started in this same pass.
    for (size_t i = 0; i < pendingStarts.size(); ++i) {
        // The reference gives null when the component was destroyed after it was queued.
        Component* component = pendingStarts[i].Get();
        if (component == nullptr || component->started || component->pendingDestroy) {
            continue;
        }
        if (!component->enabledInScene) {
            // Without this reset EnableComponent would take the component for still queued, and it
            // would never start.
            component->startQueued = false;  // started when it is next enabled
            continue;
        }
        component->startQueued = false;
        CallStart(*component);
    }
    pendingStarts.clear();
}

// Calls one hook on a list that the hook itself may change. The raised count holds back Compact,
// so indexes stay put, and nested walks of the same list add up. Guarded swallows what a hook
// throws, so a failing hook does not skip the decrement.
void Scene::Dispatch(HookList& list, int slot, void (Component::*hook)(), const char* hookName) {
    ++list.iterating;
    // Components registered during this walk are appended beyond count and get their first call in
    // the next one.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list.items[i];
        if (component == nullptr || !component->started || component->pendingDestroy) {
            continue;
        }
        Guarded(*component, hookName, [&] { (component->*hook)(); });
    }
    --list.iterating;
    Compact(list, slot);
}

void Scene::FixedUpdate() { Dispatch(lists[0], 0, &Component::FixedUpdate, "FixedUpdate"); }
void Scene::Update() { Dispatch(lists[1], 1, &Component::Update, "Update"); }
void Scene::LateUpdate() { Dispatch(lists[2], 2, &Component::LateUpdate, "LateUpdate"); }

// Walks the objects instead of a hook list, by index because a hook may create objects. Unlike
// Dispatch it does not ask for started, so this hook can come before Start.
void Scene::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) {
            continue;
        }
        GameObject& object = *objects[i];
        if (!object.ActiveInHierarchy() || object.PendingDestroy()) {
            continue;
        }
        for (size_t c = 0; c < object.components.size(); ++c) {
            Component& component = *object.components[c];
            if ((component.hooks & HookApplicationPause) != 0 && component.enabledInScene) {
                Guarded(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
            }
        }
    }
}

// The same walk as SendApplicationPause, and it too can reach a component before its Start.
void Scene::SendApplicationFocus(bool focused) {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) {
            continue;
        }
        GameObject& object = *objects[i];
        if (!object.ActiveInHierarchy() || object.PendingDestroy()) {
            continue;
        }
        for (size_t c = 0; c < object.components.size(); ++c) {
            Component& component = *object.components[c];
            if ((component.hooks & HookApplicationFocus) != 0 && component.enabledInScene) {
                Guarded(component, "OnApplicationFocus", [&] { component.OnApplicationFocus(focused); });
            }
        }
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.pendingDestroy) {
        return;
    }
    // The whole subtree is flagged, which hides it from the find methods at once, but only the top
    // is queued because DestroyTree takes the rest along. The components' own flags stay clear, so
    // their frame hooks go on until ProcessDestroyed.
    object.ForEachInHierarchy([](GameObject& o) { o.pendingDestroy = true; });
    destroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.pendingDestroy) {
        return;
    }
    if (&component == &component.GetGameObject().GetTransform()) {
        return;  // a transform goes only with its object
    }
    component.pendingDestroy = true;
    componentDestroyQueue.emplace_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) {
    // Flagging first makes a Destroy call from one of the tree's own hooks return early instead of
    // queueing the object again.
    object.ForEachInHierarchy([](GameObject& o) { o.pendingDestroy = true; });
    DestroyTree(object);
    CompactObjects(false);
}

void Scene::DestroyImmediate(Component& component) {
    if (&component == &component.GetGameObject().GetTransform()) {
        return;
    }
    component.pendingDestroy = true;
    DestroyComponentNow(component);
}

// Runs OnDisable before OnDestroy, and OnDestroy only for a component that had its Awake.
void Scene::DestroyComponentNow(Component& component) {
    GameObject& object = component.GetGameObject();
    if (component.enabledInScene) {
        DisableComponent(component);
    }
    if (component.awakened) {
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    // Cleared after the last hook, so whatever OnDestroy itself subscribed, started or scheduled
    // goes too.
    component.subscriptions.Clear();
    Routines::StopAll(component.GetLife());
    DelayedCalls::CancelAll(component.GetLife());
    auto& list = object.components;
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (at != list.end()) {
        list.erase(at);  // destroys the component; its references test false from here on
    }
}

// Disable and destroy hooks run parents first; then the subtree leaves the scene.
void Scene::DestroyTree(GameObject& root) {
    // Two passes over the same list: OnDisable has run across the whole tree before the first
    // OnDestroy, so a destroy hook finds no enabled neighbour in its tree.
    std::vector<GameObject*> order;
    root.ForEachInHierarchy([&](GameObject& o) { order.push_back(&o); });
    for (GameObject* object : order) {
        object->activeInHierarchy = false;
        for (auto& component : object->components) {
            if (component->enabledInScene) {
                DisableComponent(*component);
            }
        }
    }
    for (GameObject* object : order) {
        for (auto& component : object->components) {
            if (component->awakened) {
                Component& c = *component;
                Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
            }
            component->subscriptions.Clear();
            Routines::StopAll(component->GetLife());
            DelayedCalls::CancelAll(component->GetLife());
        }
    }
    // Detached only after the hooks, which can therefore still reach the parent.
    root.GetTransform().SetParent(nullptr, false);
    // Children first, so no transform outlives its parent's bookkeeping.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Remove(**it);
    }
}

void Scene::Remove(GameObject& object) {
    const size_t slot = object.sceneSlot;
    if (slot < objects.size() && objects[slot].get() == &object) {
        // The pointer leaves the slot before the object dies, so code run by its destructor finds
        // the slot already empty and counted.
        std::unique_ptr<GameObject> owned = std::move(objects[slot]);
        ++removedSlots;
        owned.reset();
    }
}

void Scene::CompactObjects(bool always) {
    // With 100 slots, 49 empty ones are left alone and the 50th brings the compaction, so its cost
    // is spread over many removals.
    if (removedSlots == 0 || (!always && removedSlots * 2 < objects.size())) {
        return;
    }
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& object) { return !object; });
    // Every slot number may have changed, and Remove depends on them.
    for (size_t slot = 0; slot < objects.size(); ++slot) {
        objects[slot]->sceneSlot = slot;
    }
    removedSlots = 0;
}

void Scene::ProcessDestroyed() {
    // Destroy hooks may destroy more; loop until the queues are empty.
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        // The queue is moved out first, so that what the hooks destroy lands in a fresh queue for
        // the next round instead of growing the vector being walked.
        auto components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (auto& ref : components) {
            // Null when something earlier in the pass, such as a parent's tree, already took the
            // target along.
            if (Component* component = ref.Get()) {
                DestroyComponentNow(*component);
            }
        }
        auto roots = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : roots) {
            if (GameObject* object = ref.Get()) {
                DestroyTree(*object);
            }
        }
    }
    CompactObjects(true);
}

void Scene::Clear() {
    // Objects made by destroy hooks join the end of the list and go too.
    for (size_t slot = 0; slot < objects.size(); ++slot) {
        if (!objects[slot]) {
            continue;
        }
        // A child can sit in an earlier slot than its parent after being moved. Starting from the
        // root keeps the parents-first order, and the slots of the tree are then empty when the
        // loop reaches them.
        GameObject& root = objects[slot]->GetTransform().Root().GetGameObject();
        root.ForEachInHierarchy([](GameObject& o) { o.pendingDestroy = true; });
        DestroyTree(root);
    }
    CompactObjects(true);
    destroyQueue.clear();
    componentDestroyQueue.clear();
    pendingStarts.clear();
    for (auto& list : lists) {
        list.items.clear();
        list.holes = false;
    }
}

void Destroy(GameObject& object) {
    if (Scene* scene = object.GetScene()) {
        scene->Destroy(object);
    }
}

void Destroy(Component& component) {
    if (Scene* scene = component.GetGameObject().GetScene()) {
        scene->Destroy(component);
    }
}

void DestroyImmediate(GameObject& object) {
    if (Scene* scene = object.GetScene()) {
        scene->DestroyImmediate(object);
    }
}

}  // namespace engine
