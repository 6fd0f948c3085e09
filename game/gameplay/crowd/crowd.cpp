/*
 * Keeps the class-wide list of the player's men in step with hub events and reports each change of
 * its size. Awake empties the list and takes over the centre, Start adds the men already placed
 * under the root, and after that only the add and destroy events change it.
 */
#include "game/gameplay/crowd/crowd.h"

#include <algorithm>

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/flow/events.h"
#include "game/flow/require_hub.h"
#include "game/gameplay/crowd/player_navigation.h"

void Crowd::Awake() {
    people.clear();
    crowdCenter = &GetTransform();
    Events& hub = RequireHub("Crowd");
    Keep(hub.ManAddedToCrowd.Subscribe<&Crowd::OnManAddedToCrowd>(this));
    Keep(hub.ManDestroyed.Subscribe<&Crowd::OnManDestroyed>(this));
}

void Crowd::Start() {
    const engine::Transform& root = GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.GetChild(i).GetGameObject();
        // A man can have been added by event between Awake and Start, so listed ones are passed
        // over to keep each man in once.
        if (child.GetComponent<PlayerNavigation>() != nullptr && !IsListed(&child)) {
            people.emplace_back(&child);
        }
    }
}

void Crowd::OnDestroy() {
    // A crowd spawned since then owns the handles now.
    if (crowdCenter == &GetTransform()) {
        people.clear();
        crowdCenter = nullptr;
    }
}

bool Crowd::IsListed(const engine::GameObject* man) {
    return man != nullptr &&
           std::any_of(people.begin(), people.end(),
                       [man](const engine::Ref<engine::GameObject>& p) { return p.Get() == man; });
}

void Crowd::OnManAddedToCrowd(engine::GameObject* man) {
    // Refuses dying men and repeats, either of which would make the count too high.
    if (man == nullptr || man->PendingDestroy() || IsListed(man)) {
        return;
    }
    people.emplace_back(man);
    RaiseCount();
}

void Crowd::OnManDestroyed(engine::GameObject* man) {
    if (man != nullptr && IsListed(man)) {
        std::erase_if(people, [man](const engine::Ref<engine::GameObject>& p) { return p.Get() == man; });
        // The new count goes out before the loss check, so listeners hear 0 before LevelFailed.
        RaiseCount();
    }
    if (people.empty()) {
        if (Events* hub = Events::Instance()) {
            hub->LevelFailed();
        }
    }
}

void Crowd::RaiseCount() {
    if (Events* hub = Events::Instance()) {
        hub->PeopleCountChanged(static_cast<int>(people.size()));
    }
}

void Crowd::ResetForTests() {
    people.clear();
    crowdCenter = nullptr;
}

void Crowd::Reflect(engine::TypeBuilder<Crowd>& type) {
    (void)type;
}
