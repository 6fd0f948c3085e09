#pragma once
// What lies ahead of the giant, for the screens that telegraph it: the size button a near size
// test asks for while the giant has another size, and whether the crowd is walking into a danger
// that an upward swipe dodges. It reads the running level with the same survey the autoplay bot
// plays by, so every obstacle the bot knows is telegraphed too.

#include <optional>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/scale.h"
#include "game/gameplay/autoplay/course_survey.h"

class LevelSpawner;

class CourseLookout : public engine::Component {
    ENGINE_COMPONENT(CourseLookout)
public:
    // The button (Big or Small) that the next size test within `distance` units wants, when the
    // giant's size would not pass it (gates that change the size on the whole road are counted);
    // none while no level runs, once the test is passed, or when the size is right.
    [[nodiscard]] std::optional<Scale> ButtonWanted(float distance);
    // True while a danger that an upward swipe dodges lies at most `distance` units ahead of the
    // crowd's front, wherever across the road.
    [[nodiscard]] bool CrowdDangerWithin(float distance);

private:
    // Follows the spawned level and refreshes the survey once per frame; false while no level runs.
    bool Follow();

    autoplay::CourseSurvey survey;
    engine::Ref<LevelSpawner> spawner;
    int64_t refreshedFrame = -1;
};
