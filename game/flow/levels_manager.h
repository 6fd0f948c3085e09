#pragma once
// Decides which level is on stage, turns a play request into a running level, and turns the
// hub's win and fail signals into the bus event LevelFinished.

#include <string>
#include <vector>

#include "engine/scene/component.h"

class CustomLevel;
class LevelStartRequested;

class LevelsManager : public engine::Component {
    ENGINE_COMPONENT(LevelsManager)
public:
    // When set, played whatever the level index.
    CustomLevel* testLevel = nullptr;
    // The levels in play order; beyond the last one a random entry is played.
    std::vector<CustomLevel*> customLevels;
    // The level is won at the finish line, not by progress.
    int requiredProgress = 0;
    float DifficultyPerLevel = 1.0f;

    // The running level's score: gameplay writes it, each level start clears it. It outlives the
    // scene, so a reload keeps it until the next start.
    static inline int totalScore = 0;
    // A level file (content path of a level template or asset) played whatever the index, the
    // test level and the lists: how a designer tries a level before listing it. Empty for none.
    static inline std::string levelFile;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The level for a level index: the test level, the authored entry, or a random entry drawn
    // anew on every call. Null when there is no level at all.
    [[nodiscard]] CustomLevel* GetCustomLevel(int levelIndex) const;

private:
    void Spawn();
    [[nodiscard]] CustomLevel* ChooseLevel(int index) const;
    void StartLevel(int index);
    void ResetScoreAndProgress();
    void OnLevelStartRequested(const LevelStartRequested& e);
    void OnLevelTransitionStarted();
    void OnRevive();
    void OnLevelWin();
    void OnLevelFailed();
    void WinAfterTime();
    void FailAfterTime();
};
