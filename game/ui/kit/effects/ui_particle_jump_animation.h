#pragma once
// A burst of particles that jump from one UI element to another (coins flying to the currency
// counter). The particles are copies of a template made once, on creation, as children of this
// object, and are only shown, moved and scaled afterwards. Play starts the burst over: particle i
// leaves the source interval * i seconds after Play, grows to rescale and back on its way, lands
// on the destination duration seconds later and vanishes there (with a light haptic when
// vibrationsEnabled). Stop does not cut a running burst short.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween_handle.h"
#include "game/ui/kit/effects/ui_animation.h"

namespace engine {
class Template;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

class UIParticleJumpAnimation : public UIAnimation {
    ENGINE_COMPONENT(UIParticleJumpAnimation)
public:
    engine::Template* particleTemplate = nullptr;
    int particleCount = 5;
    engine::Ref<engine::ui::RectTransform> source;
    engine::Ref<engine::ui::RectTransform> destination;
    float interval = 0.1f;
    float duration = 0.5f;
    float rescale = 2.0f;
    float jumpMultiplier = 0.25f;
    bool vibrationsEnabled = false;

    void Awake() override;
    // Throws std::logic_error when source or destination is not set.
    void Play() override;

    // A point on the perpendicular through the middle of source and destination, up to
    // jumpMultiplier times their distance to either side; z is the middle's.
    [[nodiscard]] engine::Vector3 CalculateRandomWaypoint() const;

    [[nodiscard]] const std::vector<engine::Ref<engine::Transform>>& Particles() const { return particles; }
    [[nodiscard]] const engine::SequenceHandle& Sequence() const { return sequence; }

private:
    [[nodiscard]] engine::ui::RectTransform& Checked(const engine::Ref<engine::ui::RectTransform>& end,
                                                     const char* field) const;

    std::vector<engine::Ref<engine::Transform>> particles;
    engine::SequenceHandle sequence;
};
