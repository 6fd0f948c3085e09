#pragma once
// The bonus run past the finish line: steps x1 to x5 that the winning giant runs on through as
// far as its size and its crowd carry it. The last step reached multiplies the level's score; the
// gain is added as a score change, as food's is, so the summary pays it and its doubling ad
// doubles it too. The win comes once the giant stops on its last step.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

class CustomLevel;
class Finish;
namespace engine {
class ParticleSystem;
}

// One step of the bonus run; its lamps light and its sparkles burst when the giant reaches it.
class BonusStep : public engine::Component {
    ENGINE_COMPONENT(BonusStep)
public:
    int multiplier = 1;
    std::vector<engine::Ref<engine::GameObject>> lamps;
    std::vector<engine::Ref<engine::ParticleSystem>> sparkles;

    void Light();
};

class FinishBonus : public engine::Component {
    ENGINE_COMPONENT(FinishBonus)
public:
    // How many steps each size carries the giant, and the men of a crowd that carry it one step
    // further; never beyond the last step.
    int smallSteps = 2;
    int averageSteps = 3;
    int bigSteps = 5;
    int menPerStep = 6;
    // Each step's length along the track; a step is reached a third of the way in, and the giant
    // stops halfway into its last one.
    float stepLength = 6.0f;
    // The win comes after this many seconds at most, wherever the giant is.
    float timeout = 8.0f;

    // The bonus of the level in the scene, enabled, not yet run; null without one.
    [[nodiscard]] static FinishBonus* Waiting();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The finish line was crossed: runs the bonus, then the finish's win.
    void Begin(Finish& finish);
    // The steps the giant's size and crowd carry it now, at least 1.
    [[nodiscard]] int Reach() const;
    // The multiplier of the last step reached; 0 until the run has ended.
    [[nodiscard]] int Multiplier() const { return multiplier; }
    [[nodiscard]] const std::vector<engine::Ref<BonusStep>>& Steps() const { return steps; }

private:
    engine::Routine Run(int reach);
    void OnLevelSpawned(CustomLevel* level);
    void AddScore(const engine::Vector3& where);
    [[nodiscard]] float StepStart(int index) const;

    static inline engine::Ref<FinishBonus> waiting;
    std::vector<engine::Ref<BonusStep>> steps;
    engine::Ref<Finish> finish;
    bool begun = false;
    int multiplier = 0;
};
