#pragma once
// A bag that fills as the score changes: each gain or loss shows the next of its children, and
// after the last one it starts again from the first.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

class ScoreAdded;

class Bag : public engine::Component {
    ENGINE_COMPONENT(Bag)
public:
    // The direct children, listed and hidden at start.
    std::vector<engine::Ref<engine::GameObject>> cubes;
    // Index of the next child to show.
    int counter = 0;

    void Awake() override;
    void Start() override;

private:
    void OnScoreAdded(const ScoreAdded& e);
};
