#pragma once
// Floating images: Show pops a copy of the template image up with the given sprite.

#include <memory>

#include "engine/ui/image.h"
#include "game/ui/kit/effects/feedback_graphic.h"

class FeedbackImage : public FeedbackGraphic<engine::ui::Image> {
    ENGINE_COMPONENT(FeedbackImage)
public:
    // The first image on the object or below it, found at start.
    engine::Ref<engine::ui::Image> image;

    void Show(std::shared_ptr<engine::Sprite> sprite, const engine::Vector3& worldPosition);

protected:
    using FeedbackGraphic::Show;
    [[nodiscard]] engine::ui::Image* Graphic() const override { return image.Get(); }
    void Start() override;
};
