#pragma once
// Grows or shrinks the shown model for 21 fixed steps, then swaps it for the big, the small or (at
// an average gate) the medium model under a particle puff. A newer size request takes over a grow or shrink still under way:
// the scale goes on from where it is toward the new form.

#include <cstdint>

#include "engine/core/enum_info.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {
class ParticleSystem;
}

// The model shown, in the order of its values.
enum class GiantScale : int32_t { big = 0, small = 1, medium = 2 };
ENGINE_REFLECT_ENUM(GiantScale, big, small, medium);

class GiantScaler : public engine::Component {
    ENGINE_COMPONENT(GiantScaler)
public:
    engine::Ref<engine::GameObject> big;
    engine::Ref<engine::GameObject> medium;
    engine::Ref<engine::GameObject> small;
    // Played when a swap completes.
    engine::Ref<engine::ParticleSystem> transformation;
    GiantScale scale = GiantScale::medium;

    void Start() override;
    void OnDestroy() override;

    void OnBig();
    void OnSmall();
    // Shrinks a big giant or grows a small one back to the medium model.
    void OnAverage();
    // Passing an obstacle keeps the size.
    void OnWallDestroyed() {}

    // Start the grow or the shrink directly: scale and feedback stay untouched.
    void StartRescale();
    void StartRescaleDown();

    // The model on screen now.
    [[nodiscard]] engine::GameObject* Shown() const { return shown.Get(); }
    [[nodiscard]] bool IsRescaling() const;

private:
    // The model is looked up when the routine ends: a skin chosen meanwhile shows.
    engine::Routine Rescale(GiantScale to);
    engine::Routine RescaleDown(GiantScale to);
    [[nodiscard]] engine::GameObject* ModelOf(GiantScale form) const;
    void Swap(engine::GameObject* target);
    void Run(engine::Routine routine);

    engine::RoutineHandle running;
    engine::Ref<engine::GameObject> shown;
    bool subscribed = false;
};
