/*
 * Finds the template image at start and puts the caller's sprite on the pooled copy that the base
 * class hands out; without a copy the sprite is dropped.
 */
#include "game/ui/kit/effects/feedback_image.h"

#include "engine/scene/reflect.h"

void FeedbackImage::Reflect(engine::TypeBuilder<FeedbackImage>& type) {
    type.Field("showDuration", &FeedbackImage::showDuration)
        .Field("hideDuration", &FeedbackImage::hideDuration)
        .Field("hideOffset", &FeedbackImage::hideOffset);
}

void FeedbackImage::Start() {
    image = GetComponentInChildren<engine::ui::Image>(true);
    // The base start reads the template through Graphic(), so image must be set first, or its
    // colour is not taken and it is not hidden.
    FeedbackGraphic::Start();
}

void FeedbackImage::Show(std::shared_ptr<engine::Sprite> sprite, const engine::Vector3& worldPosition) {
    if (engine::ui::Image* shown = Show(worldPosition)) {
        shown->SetSprite(std::move(sprite));
    }
}
