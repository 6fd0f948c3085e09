#pragma once
// A short slow motion at the moment a run is lost: the time scale eases down to slowScale, holds
// there and eases back to 1. It runs on real time, so it ends after easeIn + hold + easeOut real
// seconds whatever it does to game time, and the level's end (counted in game time) still comes.
// One per failed run; a new spawn of the level ends it at once at normal speed.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

class CustomLevel;

class FailSlowMotion : public engine::Component {
    ENGINE_COMPONENT(FailSlowMotion)
public:
    float slowScale = 0.25f;
    // Real seconds.
    float easeIn = 0.15f;
    float hold = 0.5f;
    float easeOut = 0.45f;

    // Checks the fields and subscribes to the hub.
    void Awake() override;
    void OnDestroy() override;

    [[nodiscard]] bool Running() const;
    // The time scale at this many real seconds into the slow motion, from a start at scale from.
    [[nodiscard]] float ScaleAt(float seconds, float from) const;

private:
    void OnLevelFailed();
    void OnLevelSpawned(CustomLevel* level);
    void Stop();
    engine::Routine SlowDown();

    engine::RoutineHandle running;
};
