/*
 * Plays one of two particle effects when the hub reports intoxication. The choice rests on the
 * size carried by the event, not on a size read from elsewhere.
 */
#include "game/gameplay/giant/player_intoxication.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/scene/reflection.h"
#include "game/flow/require_hub.h"

void PlayerIntoxication::Awake() {
    Keep(RequireHub("PlayerIntoxication").Intoxicated.Subscribe<&PlayerIntoxication::onIntoxicated>(this));
}

void PlayerIntoxication::onIntoxicated(Scale size) {
    // Stays null for the average size and when the matching reference is empty; nothing plays
    // then.
    engine::ParticleSystem* effect = nullptr;
    if (size == Scale::Small) {
        effect = small.Get();
    } else if (size == Scale::Big) {
        effect = big.Get();
    }
    if (effect != nullptr) {
        effect->Play();
    }
}

void PlayerIntoxication::Reflect(engine::TypeBuilder<PlayerIntoxication>& type) {
    type.Field("big", &PlayerIntoxication::big).Field("small", &PlayerIntoxication::small);
}
