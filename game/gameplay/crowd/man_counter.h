#pragma once
// The number floating above the crowd: it counts to each new size of the crowd while the text
// pops up and settles again; hidden before and after the run.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class TextMesh;
}

class ManCounter : public engine::Component {
    ENGINE_COMPONENT(ManCounter)
public:
    float animationDuration = 0.5f;
    // Each half of the pop.
    float scaleDuration = 0.15f;
    float scale = 1.1f;
    engine::Ref<engine::TextMesh> counter;
    std::string formatString = "{0}";
    engine::SequenceHandle animationSequence;
    int animatedValue = 0;
    // The text's local scale at start, shown again when a run starts.
    engine::Vector3 transformDefault{1.0f};

    static constexpr float HiddenScale = 0.01f;

    [[nodiscard]] int CurrentValue() const { return currentValue; }

    void Awake() override;
    // Runs after the crowd has listed its men, so it shows their number.
    void Start() override;
    void OnDestroy() override;

    // Shows n at once, finishing a running animation first.
    void Initialize(int n);
    // Counts to n with a pop; the value already shown (or a counter out of the scene) shows at once.
    void Set(int n);

    void OnPeopleCountChanged(int count);
    void OnLevelStarted();
    void OnLevelFinished();

private:
    void Display(int value);
    [[nodiscard]] engine::Transform* Text() const;

    int currentValue = 0;
};
