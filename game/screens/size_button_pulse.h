#pragma once
// Telegraphs the size tests on the HUD: while a size test is near ahead of the giant and the giant
// has a size that would not pass it, the button that gives the right size beats (its icon swells)
// and sends out rings; it stops as soon as the size is right or the test is behind.

#include <optional>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/scale.h"

class CourseLookout;
namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
}

class SizeButtonPulse : public engine::Component {
    ENGINE_COMPONENT(SizeButtonPulse)
public:
    engine::Ref<engine::Transform> bigIcon;
    engine::Ref<engine::Transform> smallIcon;
    engine::Ref<engine::ui::Image> bigRing;
    engine::Ref<engine::ui::Image> smallRing;
    // How far ahead of the giant a size test starts the beat, in world units (about 2.5 s of run).
    float nearDistance = 22.0f;
    // One beat, in seconds of real time, so that a slowed run beats as fast.
    float period = 0.7f;

    void Update() override;

    // Makes the button beat whatever the road ahead says (the onboarding's lesson), or lets the
    // road decide again with none.
    void Insist(std::optional<Scale> button) { insisted = button; }
    // The button beating now, if any.
    [[nodiscard]] std::optional<Scale> Pulsing() const { return pulsing; }

private:
    void Show(engine::Transform* icon, engine::ui::Image* ring, bool beating) const;

    engine::Ref<CourseLookout> lookout;
    std::optional<Scale> insisted;
    std::optional<Scale> pulsing;
    float phase = 0.0f;
};
