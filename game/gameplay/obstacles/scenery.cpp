/*
 * Reacts to the giant's legs with an animator trigger, and shrinks a list of UI elements once at
 * start.
 */
#include "game/gameplay/obstacles/scenery.h"

#include "engine/animation/animator.h"
#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"

void ActionTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsGiantLeg(other)) {
        return;
    }
    // No first-contact flag is kept here, so a second leg sets the trigger again.
    if (engine::Animator* target = animator.Get()) {
        target->SetTrigger("isAction");
    }
}

void HideUI::Start() {
    for (const engine::Ref<engine::Transform>& item : hideItems) {
        if (engine::Transform* element = item.Get()) {
            // The elements stay active at a hundredth of their size; empty references are skipped.
            element->SetLocalScale(engine::Vector3(0.01f));
        }
    }
}

void ActionTrigger::Reflect(engine::TypeBuilder<ActionTrigger>& type) {
    type.Field("animator", &ActionTrigger::animator);
}

void Cube::Reflect(engine::TypeBuilder<Cube>& type) {
    (void)type;
}

void HideUI::Reflect(engine::TypeBuilder<HideUI>& type) {
    type.Field("hideItems", &HideUI::hideItems);
}
