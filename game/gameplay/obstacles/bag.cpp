/*
 * Start lists and hides the children; then each score event with a non-zero amount shows the one
 * at counter and moves counter on. Nothing here hides a child again later.
 */
#include "game/gameplay/obstacles/bag.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/core/events/level_events.h"

void Bag::Awake() {
    Keep(ScoreAdded::Subscribe<&Bag::OnScoreAdded>(this));
}

void Bag::Start() {
    const engine::Transform& self = GetTransform();
    for (int i = 0; i < self.ChildCount(); ++i) {
        engine::GameObject& child = self.GetChild(i).GetGameObject();
        cubes.emplace_back(&child);
        child.SetActive(false);
    }
}

void Bag::OnScoreAdded(const ScoreAdded& e) {
    // The empty test also keeps the remainder below from dividing by zero.
    if (e.Score == 0 || cubes.empty()) {
        return;
    }
    // counter can be loaded through reflection, so a value outside the list is set to 0 before it
    // is used as an index.
    if (counter < 0 || counter >= static_cast<int>(cubes.size())) {
        counter = 0;
    }
    if (engine::GameObject* cube = cubes[static_cast<size_t>(counter)].Get()) {
        cube->SetActive(true);
    }
    counter = (counter + 1) % static_cast<int>(cubes.size());
}

void Bag::Reflect(engine::TypeBuilder<Bag>& type) {
    type.Field("cubes", &Bag::cubes).Field("counter", &Bag::counter);
}
