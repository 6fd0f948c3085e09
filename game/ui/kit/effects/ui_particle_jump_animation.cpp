/*
 * Sends a row of particles one after another from the source element to the destination along
 * randomly bent paths. Awake creates the particles once at scale 0, and each Play reuses them in a
 * new sequence that shows, moves, rescales and hides them, raising a vibration request at each
 * landing if enabled. Without a template the list stays empty and Play builds a sequence with no
 * steps.
 */
#include "game/ui/kit/effects/ui_particle_jump_animation.h"

#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "engine/scene/reflect.h"
#include "engine/scene/template.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/events/vibration_requested.h"

void UIParticleJumpAnimation::Reflect(engine::TypeBuilder<UIParticleJumpAnimation>& type) {
    using A = UIParticleJumpAnimation;
    type.Base<UIAnimation>()
        .Field("particleTemplate", &A::particleTemplate)
        .Field("particleCount", &A::particleCount)
        .Field("source", &A::source)
        .Field("destination", &A::destination)
        .Field("interval", &A::interval)
        .Field("duration", &A::duration)
        .Field("rescale", &A::rescale)
        .Field("jumpMultiplier", &A::jumpMultiplier)
        .Field("vibrationsEnabled", &A::vibrationsEnabled);
}

void UIParticleJumpAnimation::Awake() {
    if (particleTemplate == nullptr) {
        return;
    }
    // A negative count converted to size_t would become a huge size, so it is raised to 0; the
    // loop below then does not run.
    particles.reserve(static_cast<size_t>(std::max(particleCount, 0)));
    for (int i = 0; i < particleCount; ++i) {
        engine::GameObject& particle = engine::Instantiate(*particleTemplate, &GetTransform());
        particle.GetTransform().SetLocalScale(engine::Vector3(0.0f));
        particles.emplace_back(&particle.GetTransform());
    }
}

// Resolves an end of the jump or throws an error naming the object and the field, so the callers
// can use the result without a null check.
engine::ui::RectTransform& UIParticleJumpAnimation::Checked(const engine::Ref<engine::ui::RectTransform>& end,
                                                            const char* field) const {
    engine::ui::RectTransform* rect = end.Get();
    if (rect == nullptr) {
        throw std::logic_error("UIParticleJumpAnimation on '" + GetGameObject().Path() + "' has no " + field +
                               ": set it to the UI element the particles jump " +
                               (std::string(field) == "source" ? "from." : "to."));
    }
    return *rect;
}

engine::Vector3 UIParticleJumpAnimation::CalculateRandomWaypoint() const {
    const engine::Vector3 s = Checked(source, "source").Position();
    const engine::Vector3 d = Checked(destination, "destination").Position();
    const float r = engine::Random::Range(-1.0f, 1.0f);
    const float m = jumpMultiplier;
    // Takes the midpoint and shifts it at right angles to the line by r * m times its length. From
    // (0, 0) to (100, 0) with r = 0.5 and m = 0.4 the waypoint is (50, 20); a negative r bends to
    // the other side.
    return {(s.x + d.x) * 0.5f - r * m * (d.y - s.y), (s.y + d.y) * 0.5f + r * m * (d.x - s.x),
            (s.z + d.z) * 0.5f};
}

void UIParticleJumpAnimation::Play() {
    UIAnimation::Play();
    // Both ends are read before the old sequence is killed, so a missing one throws while that
    // sequence is still in place.
    const engine::Vector3 from = Checked(source, "source").Position();
    const engine::Vector3 to = Checked(destination, "destination").Position();
    sequence.Kill(false);
    sequence = engine::Tweens::Sequence();
    const float half = duration * 0.5f;
    for (size_t i = 0; i < particles.size(); ++i) {
        engine::Transform* particle = particles[i].Get();
        if (particle == nullptr) {
            continue;
        }
        // A destroyed particle leaves its turn empty, as the delay depends on the index. With
        // interval 0.1 and duration 1, particle 2 appears at 0.2 s, reaches rescale at 0.7 s, and
        // is back at scale 1 and hidden at 1.2 s.
        const float t = interval * static_cast<float>(i);
        particle->SetPosition(from);
        engine::Vector3 waypoint = CalculateRandomWaypoint();
        // Only the waypoint is put at depth 0; both ends of the path keep their own z.
        waypoint.z = 0.0f;
        const engine::Ref<engine::Transform> handle(particle);
        sequence.InsertCallback(t, [handle] {
            if (engine::Transform* p = handle.Get()) {
                p->SetLocalScale(engine::Vector3(1.0f));
            }
        });
        sequence.Insert(t, engine::DOScale(*particle, rescale, half));
        // The path starts where the particle stands, at the source, and bends through the waypoint.
        sequence.Insert(t,
                        engine::DOPath(*particle, {waypoint, to}, duration, 10, engine::PathType::CatmullRom)
                            .SetEase(engine::Ease::OutQuad));
        sequence.Insert(t + half, engine::DOScale(*particle, 1.0f, half));
        sequence.InsertCallback(t + duration, [handle] {
            if (engine::Transform* p = handle.Get()) {
                p->SetLocalScale(engine::Vector3(0.0f));
            }
        });
        sequence.InsertCallback(t + duration, [this] {
            // The flag is read at each landing, so switching it off during a run silences the
            // particles still to land.
            if (vibrationsEnabled) {
                VibrationRequested::Raise(VibrationType::LightImpact);
            }
        });
    }
    sequence.SetTarget(*this);
}
