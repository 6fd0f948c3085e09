#pragma once
// The sounds of moments in play, each an event sound (the sound setting and the ad mute apply):
// the giant growing or shrinking (only when its size really changes, as the hub's Big and Small
// also come for a size it already has), a fan blowing (its loop, for blowSeconds, then faded
// out), each firework burst of the finish, and a revive. Without a hub (a template shown on its
// own) the play sounds stay silent.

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
    // The size whose change this sound plays.
    [[nodiscard]] virtual Scale Plays() const = 0;

private:
    void OnBig() { Heard(Scale::Big); }
    void OnSmall() { Heard(Scale::Small); }
    void OnLevelSpawned(CustomLevel* level);
    void Heard(Scale asked);

    Scale current = Scale::Average;
};

class GiantGrowAudio : public GiantSizeSound {
    ENGINE_COMPONENT(GiantGrowAudio)

protected:
    [[nodiscard]] Scale Plays() const override { return Scale::Big; }
};

class GiantShrinkAudio : public GiantSizeSound {
    ENGINE_COMPONENT(GiantShrinkAudio)

protected:
    [[nodiscard]] Scale Plays() const override { return Scale::Small; }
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
