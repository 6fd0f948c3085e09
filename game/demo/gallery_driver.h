#pragma once
// Drives the gallery scene: at start it sets every counter and progress bar to a first value of
// its list; then every interval it toggles the next panel of its list (shown panels hide, hidden
// ones show, each with its animation) and moves every counter and bar to its next value, so that
// the gallery shows every animation on a loop. No panel shows before the first interval.

#include <vector>

#include "engine/scene/component.h"

class Panel;
class Counter;
class ProgressBar;

class GalleryDriver : public engine::Component {
    ENGINE_COMPONENT(GalleryDriver)

public:
    std::vector<engine::Ref<Panel>> panels;
    std::vector<engine::Ref<Counter>> counters;
    std::vector<engine::Ref<ProgressBar>> progressBars;
    // Values the counters and the bars step through, in turn.
    std::vector<int> counterValues{0, 250, 1000, 40};
    std::vector<float> progressValues{0.25f, 0.6f, 0.999f, 1.0f, 0.0f};
    // Seconds between two steps; the first comes one interval after start.
    float interval = 1.25f;

    void Start() override;
    void Update() override;
    // One step at once.
    void Step();

    [[nodiscard]] int Steps() const { return steps; }

private:
    float elapsed = 0.0f;
    int steps = 0;
    // Which panels this driver showed last, so the next toggle does the opposite.
    std::vector<bool> shown;
};
