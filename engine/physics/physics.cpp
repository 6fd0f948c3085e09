/*
 * Runs the active scene's physics from one shared state: the world, its generation, the lists of
 * registered colliders and bodies, gravity and the ignored layer pairs. A step pushes bodies and
 * then colliders into the world, advances it, copies the results back to the bodies and then sends
 * trigger entries in both directions. Ray casts go to the world, and the owner pointer of a hit is
 * turned back into a collider. A reset replaces the world, raises the generation and replays
 * gravity and the ignored pairs, which outlive any one world.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace physics_detail {

// Built on first use, so callers do not depend on the order in which static objects are
// initialised.
SceneState& State() {
    static SceneState state;
    return state;
}

Rigidbody* FindBody(const Transform& from) {
    for (const Transform* at = &from; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->GetGameObject().Components()) {
            // A Rigidbody component without a live body is passed over, and the search goes on
            // upwards.
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body != nullptr && body->HasBody()) {
                return body;
            }
        }
    }
    return nullptr;
}

uint32_t CharacterGroupOf(const Transform& from) {
    for (const Transform* at = &from; at != nullptr; at = at->Parent()) {
        const GameObject& object = at->GetGameObject();
        if (object.GetComponent<CharacterController>() != nullptr) {
            const auto group = static_cast<uint32_t>(object.InstanceId());
            // Zero means no group, so an id whose low 32 bits are all zero is given group 1
            // instead.
            return group != 0 ? group : 1u;
        }
    }
    return 0;
}

int LayerOf(const Component& component) {
    const int layer = component.GetGameObject().Layer();
    // Layers are used as bit positions in 32-bit masks, so one outside the range falls back to
    // layer 0.
    return layer >= 0 && layer < PhysicsWorld::LayerCount ? layer : 0;
}

}  // namespace physics_detail

using physics_detail::State;

void ColliderRegistry::Add(Collider& collider) {
    auto& list = State().colliders;
    // Remembering the slot lets Remove find the entry without searching the list.
    collider.registryIndex = static_cast<int>(list.size());
    list.push_back(&collider);
}

void ColliderRegistry::Remove(Collider& collider) {
    auto& list = State().colliders;
    const int index = collider.registryIndex;
    collider.registryIndex = -1;
    // ResetWorld empties the lists but leaves the components' indices alone, so an index from an
    // older generation may now point at another collider's entry. The pointer comparison also
    // makes a repeated removal harmless.
    if (collider.generation != State().generation || index < 0 || static_cast<size_t>(index) >= list.size() ||
        list[static_cast<size_t>(index)] != &collider) {
        return;
    }
    const auto slot = static_cast<size_t>(index);
    // The last entry fills the gap, so order is not kept: removing A from [A, B, C] leaves [C, B],
    // and C's index becomes 0.
    list[slot] = list.back();
    list[slot]->registryIndex = index;
    list.pop_back();
}

void BodyRegistry::Add(Rigidbody& body) {
    auto& list = State().bodies;
    body.registryIndex = static_cast<int>(list.size());
    list.push_back(&body);
}

void BodyRegistry::Remove(Rigidbody& body) {
    auto& list = State().bodies;
    const int index = body.registryIndex;
    body.registryIndex = -1;
    // The same tests as for colliders: an index counts only in the generation it was given in and
    // while its slot still holds this body.
    if (body.generation != State().generation || index < 0 || static_cast<size_t>(index) >= list.size() ||
        list[static_cast<size_t>(index)] != &body) {
        return;
    }
    const auto slot = static_cast<size_t>(index);
    list[slot] = list.back();
    list[slot]->registryIndex = index;
    list.pop_back();
}

namespace {

// Trigger entries go to the collider's own object and to the object holding its rigid body.
void SendEnter(Collider& self, Collider& other) {
    Ref<GameObject> targets[2] = {&self.GetGameObject(), nullptr};
    // The second target stays null when the body sits on the collider's own object, so its
    // components are not told twice.
    if (Rigidbody* body = self.AttachedRigidbody();
        body != nullptr && &body->GetGameObject() != targets[0].Get()) {
        targets[1] = &body->GetGameObject();
    }
    const Ref<Collider> otherRef(&other);
    std::vector<Ref<Component>> receivers;
    for (const Ref<GameObject>& target : targets) {
        if (!target || !target->ActiveInHierarchy()) {
            continue;
        }
        // Receivers are collected before any is called, since a handler may add or remove
        // components and upset a walk over the live list.
        receivers.clear();
        for (const auto& component : target->Components()) {
            // Like common engines, disabled components hear of entries too, so they can wake up.
            if ((component->Hooks() & HookTriggerEnter) != 0 && component->Awakened()) {
                receivers.emplace_back(component.get());
            }
        }
        for (const Ref<Component>& receiver : receivers) {
            // Tested before each call, because an earlier handler may have destroyed this receiver
            // or the other collider.
            if (!receiver || receiver->PendingDestroy() || !otherRef) {
                continue;
            }
            // An exception is reported and ends just that one call; the remaining receivers still
            // hear of the entry.
            try {
                receiver->OnTriggerEnter(*otherRef);
            } catch (...) {
                CallbackGuard::Report(std::string(receiver->ClassName()) + ".OnTriggerEnter on '" +
                                          receiver->GetGameObject().Path() + "'",
                                      std::current_exception());
            }
        }
    }
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    const auto found = World().Raycast(origin, direction, maxDistance, layerMask,
                                       triggers == QueryTriggerInteraction::Collide);
    // On a miss the caller's hit is left as it was.
    if (!found || found->owner == nullptr) {
        return false;
    }
    // Relies on the owner having been stored as a Collider pointer, as Collider::Settings does.
    auto* collider = static_cast<Collider*>(found->owner);
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.collider = collider;
    hit.rigidbody = collider->AttachedRigidbody();
    hit.transform = &collider->GetTransform();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask) {
    RaycastHit hit;
    // Uses the default trigger setting, so a trigger counts as a hit here.
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

Vector3 Physics::Gravity() {
    return State().gravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    // Stored here as well as in the world, so that ResetWorld can give it to the next one.
    State().gravity = gravity;
    State().world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= PhysicsWorld::LayerCount || layerB < 0 ||
        layerB >= PhysicsWorld::LayerCount) {
        return;
    }
    // Both rows are kept equal so either order of the layers gives the same answer: ignoring 3 and
    // 5 sets bit 5 in row 3 and bit 3 in row 5.
    uint32_t& ignoredByA = State().ignored[static_cast<size_t>(layerA)];
    uint32_t& ignoredByB = State().ignored[static_cast<size_t>(layerB)];
    if (ignore) {
        ignoredByA |= 1u << layerB;
        ignoredByB |= 1u << layerA;
    } else {
        ignoredByA &= ~(1u << layerB);
        ignoredByB &= ~(1u << layerA);
    }
    State().world->SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (layerA < 0 || layerA >= PhysicsWorld::LayerCount || layerB < 0 ||
        layerB >= PhysicsWorld::LayerCount) {
        return false;
    }
    return (State().ignored[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
}

void Physics::Simulate(float deltaTime) {
    auto& state = State();
    // These loops walk the registry lists directly, so a sync must not enable or disable colliders
    // or bodies.
    for (Rigidbody* body : state.bodies) {
        body->SyncToWorld();
    }
    for (Collider* collider : state.colliders) {
        collider->SyncToWorld();
    }
    state.world->Step(deltaTime);
    // Done before any trigger handler runs, so handlers see the transforms of the finished step.
    for (Rigidbody* body : state.bodies) {
        body->SyncFromWorld();
    }

    // The contacts are copied out first: a handler may destroy colliders, or reset the world and
    // with it the list being read.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entries;
    for (const TriggerContact& contact : state.world->TriggerEnters()) {
        entries.emplace_back(static_cast<Collider*>(contact.firstOwner),
                             static_cast<Collider*>(contact.secondOwner));
    }
    for (auto& [first, second] : entries) {
        if (first && second) {
            SendEnter(*first, *second);
        }
        // Tested again because the handlers of the first direction may have destroyed either
        // collider.
        if (first && second) {
            SendEnter(*second, *first);
        }
    }
}

PhysicsWorld& Physics::World() {
    // The reference holds only until the next ResetWorld, so callers should fetch it anew rather
    // than keep it.
    return *State().world;
}

uint32_t Physics::Generation() {
    return State().generation;
}

void Physics::ResetWorld() {
    auto& state = State();
    state.colliders.clear();
    state.bodies.clear();
    state.world = std::make_unique<PhysicsWorld>();
    // From here on, handles held by components fail their generation check, and their later
    // removals leave the new lists alone.
    ++state.generation;
    state.world->SetGravity(state.gravity);
    for (int a = 0; a < PhysicsWorld::LayerCount; ++a) {
        // Starts at a because the matrix is symmetric; the pair of a layer with itself is
        // included.
        for (int b = a; b < PhysicsWorld::LayerCount; ++b) {
            if ((state.ignored[static_cast<size_t>(a)] & (1u << b)) != 0) {
                state.world->SetLayerCollision(a, b, false);
            }
        }
    }
}

}  // namespace engine
