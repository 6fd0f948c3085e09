#pragma once
// Once per scene load, one frame after start, tells whether this is the player's first session of
// the calendar day and for how many days in a row before today the player came back, and raises
// DailyActivityDetected.

#include "engine/scene/component.h"

class DailyActivityManager : public engine::Component {
    ENGINE_COMPONENT(DailyActivityManager)
public:
    // Preference-store keys: the date and time of the last session (text), and the count.
    static constexpr const char* LastSessionKey = "LastSession";
    static constexpr const char* ConsecutiveDaysCountKey = "ConsecutiveDaysCount";

    void Start() override;

private:
    engine::Routine DetectNextFrame();
    void Detect();
};
