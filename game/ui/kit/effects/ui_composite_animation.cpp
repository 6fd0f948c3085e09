/*
 * Collects the effects below it in Awake, before the inherited Start passes the first Play or Stop
 * on to them. With autoPlay off, that start therefore stops every collected effect.
 */
#include "game/ui/kit/effects/ui_composite_animation.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

void UICompositeAnimation::Reflect(engine::TypeBuilder<UICompositeAnimation>& type) {
    type.Base<UIAnimation>();
}

void UICompositeAnimation::Awake() {
    animations.clear();
    for (UIAnimation* animation : GetGameObject().GetComponentsInChildren<UIAnimation>(true)) {
        // Collecting itself would make Play call Play without end.
        if (animation != this) {
            animations.emplace_back(animation);
        }
    }
}

void UICompositeAnimation::Play() {
    for (const engine::Ref<UIAnimation>& animation : animations) {
        // An effect may have been destroyed since it was collected; its empty reference is skipped
        // and the others still run.
        if (UIAnimation* live = animation.Get()) {
            live->Play();
        }
    }
}

void UICompositeAnimation::Stop() {
    for (const engine::Ref<UIAnimation>& animation : animations) {
        if (UIAnimation* live = animation.Get()) {
            live->Stop();
        }
    }
}
