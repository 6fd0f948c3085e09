/*
 * Beats one of two size buttons while the road ahead, or an insisted choice, asks for that size.
 * Update settles the wanted button, advances one phase from 0 to 1 that both buttons share, and
 * passes it through Show to each icon and ring.
 */
#include "game/screens/size_button_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/flow/game.h"
#include "game/gameplay/giant/course_lookout.h"

namespace {

constexpr float IconSwell = 0.16f;
constexpr float RingGrowth = 0.5f;
constexpr float RingAlpha = 0.6f;

}  // namespace

void SizeButtonPulse::Reflect(engine::TypeBuilder<SizeButtonPulse>& type) {
    type.Field("bigIcon", &SizeButtonPulse::bigIcon)
        .Field("smallIcon", &SizeButtonPulse::smallIcon)
        .Field("bigRing", &SizeButtonPulse::bigRing)
        .Field("smallRing", &SizeButtonPulse::smallRing)
        .Field("nearDistance", &SizeButtonPulse::nearDistance)
        .Field("period", &SizeButtonPulse::period);
}

void SizeButtonPulse::Update() {
    // The search repeats each frame only until a lookout is found.
    if (engine::Scene* scene = GetGameObject().GetScene(); !lookout && scene != nullptr) {
        lookout = scene->FindObjectOfType<CourseLookout>();
    }
    // An insisted button skips the road and the menu check.
    std::optional<Scale> wanted = insisted;
    if (!wanted) {
        const Game* game = Game::Instance();
        CourseLookout* road = lookout.Get();
        if (road != nullptr && game != nullptr && game->state != State::InMenu) {
            wanted = road->ButtonWanted(nearDistance);
        }
    }
    if (wanted != pulsing) {
        phase = 0.0f;  // a new beat starts from rest
        pulsing = wanted;
    } else if (pulsing) {
        // Unscaled time keeps the beat steady in slow motion, and the floor of 0.05 prevents a
        // division by zero. With a period of 0.7, a frame of 0.07 s adds 0.1.
        phase = std::fmod(phase + engine::Time::UnscaledDeltaTime() / std::max(0.05f, period), 1.0f);
    }
    Show(bigIcon.Get(), bigRing.Get(), pulsing == Scale::Big);
    Show(smallIcon.Get(), smallRing.Get(), pulsing == Scale::Small);
}

// Runs for the resting button too, which returns its icon to scale 1. At phase 0.25 the swell
// peaks at 1, giving 1.16.
void SizeButtonPulse::Show(engine::Transform* icon, engine::ui::Image* ring, bool beating) const {
    // A heartbeat: a quick swell in the first half of the beat, rest in the second.
    const float swell = beating && phase < 0.5f ? std::sin(phase * 2.0f * std::numbers::pi_v<float>) : 0.0f;
    if (icon != nullptr) {
        icon->SetLocalScale(engine::Vector3(1.0f + IconSwell * swell));
    }
    if (ring != nullptr) {
        ring->GetGameObject().SetActive(beating);
        if (beating) {
            ring->GetTransform().SetLocalScale(engine::Vector3(1.0f + RingGrowth * phase));
            engine::Color colour = ring->GetColor();
            // The ring fades as it grows: at phase 0.5 its scale is 1.25 and its alpha 0.3.
            colour.a = RingAlpha * (1.0f - phase);
            ring->SetColor(colour);
        }
    }
}
