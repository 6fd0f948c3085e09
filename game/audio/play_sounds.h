#pragma once
// The sounds of moments in play, each an event sound (the sound setting and the ad mute apply):
// the giant growing or shrinking (only when its size really changes, as the hub's Big, Average and
// Small also come for a size it already has; back to average from big is a shrink), a fan blowing
// (its loop, for blowSeconds, then faded out), each firework burst of the finish, and a revive.
// Without a hub (a template shown on its own) the play sounds stay silent.

#include "engine/time/routine.h"
#include "game/audio/audio.h"
#include "game/core/events/scale.h"

class CustomLevel;
class ReviveUsed;

// The size the hub last asked for in this spawn of the level, shared by the two size sounds.
class GiantSizeSound : public Audio {
public:
    void Awake() override;

protected:
    // Whether this sound plays when the giant grows (or else when it shrinks).
    [[nodiscard]] virtual bool PlaysGrowing() const = 0;

private:
    void OnBig() { Heard(Scale::Big); }
    void OnAverage() { Heard(Scale::Average); }
    void OnSmall() { Heard(Scale::Small); }
    void OnLevelSpawned(CustomLevel* level);
    void Heard(Scale asked);

    Scale current = Scale::Average;
};

class GiantGrowAudio : public GiantSizeSound {
    ENGINE_COMPONENT(GiantGrowAudio)

protected:
    [[nodiscard]] bool PlaysGrowing() const override { return true; }
};

class GiantShrinkAudio : public GiantSizeSound {
    ENGINE_COMPONENT(GiantShrinkAudio)

protected:
    [[nodiscard]] bool PlaysGrowing() const override { return false; }
};

// Loops its first clip while a fan (side or updraft) blows the giant.
class FanAudio : public Audio {
    ENGINE_COMPONENT(FanAudio)
public:
    float blowSeconds = 1.6f;
    float fadeSeconds = 0.3f;

    void Awake() override;

private:
    void OnBlow();
    void OnLevelSpawned(CustomLevel* level);
    void StopBlowing();
    engine::Routine Blow();

    engine::RoutineHandle blowing;
};

class FireworkAudio : public Audio {
    ENGINE_COMPONENT(FireworkAudio)
public:
    void Awake() override;

private:
    void OnFireworkBurst() { Play(); }
};

class ReviveAudio : public Audio {
    ENGINE_COMPONENT(ReviveAudio)
public:
    void Awake() override;

private:
    void OnReviveUsed(const ReviveUsed& e);
};
