#pragma once
// The particle cue of a giant that ate the wrong food down to a score of zero: one effect for
// the big form, one for the small form, none for the average size.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/scale.h"

namespace engine {
class ParticleSystem;
}

class PlayerIntoxication : public engine::Component {
    ENGINE_COMPONENT(PlayerIntoxication)
public:
    engine::Ref<engine::ParticleSystem> big;
    engine::Ref<engine::ParticleSystem> small;

    void Awake() override;
    void OnDestroy() override;

    void onIntoxicated(Scale size);
};
