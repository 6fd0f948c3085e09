#pragma once
// The sounds of the end of a run, played at the moment itself (the hub's LevelWin and
// LevelFailed), not when the summary or the revive offer opens later. As event sounds they follow
// the sound setting and fall silent during ads. Without a hub (a template shown on its own) they
// stay silent.

#include "game/audio/audio.h"

class LevelWinAudio : public Audio {
    ENGINE_COMPONENT(LevelWinAudio)
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelWin() { Play(); }
};

class LevelFailAudio : public Audio {
    ENGINE_COMPONENT(LevelFailAudio)
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelFailed() { Play(); }
};
