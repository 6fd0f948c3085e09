/*
 * Looks ahead on the course and answers two questions: which size button to press, and whether the
 * crowd is about to meet a danger that a swipe dodges. Both go through Follow first, which finds
 * the current level and keeps one survey of it up to date. Outside a run, or while the level is
 * still being built, there is no survey to trust and the answers are empty or false.
 */
#include "game/gameplay/giant/course_lookout.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/flow/game.h"
#include "game/flow/level_spawner.h"
#include "game/gameplay/autoplay/course.h"
#include "game/gameplay/crowd/crowd.h"
#include "game/gameplay/giant/player_controller.h"
#include "game/gameplay/giant/player_moving.h"

namespace {

// How far the men of a crowd reach ahead of its centre, at least.
constexpr float CrowdReach = 1.5f;
// Men further than this from the centre are stragglers whose dangers no swipe will help.
constexpr float StragglerDistance = 6.0f;

}  // namespace

void CourseLookout::Reflect(engine::TypeBuilder<CourseLookout>& type) {
    (void)type;
}

bool CourseLookout::Follow() {
    const Game* game = Game::Instance();
    if (game == nullptr || game->state == State::InMenu || PlayerMoving::movingTransform.Get() == nullptr) {
        return false;
    }
    // The scene is searched only while no spawner is held; after that the reference is reused.
    if (engine::Scene* scene = GetGameObject().GetScene(); !spawner && scene != nullptr) {
        spawner = scene->FindObjectOfType<LevelSpawner>();
    }
    const LevelSpawner* levels = spawner.Get();
    engine::GameObject* level = levels != nullptr ? levels->currentLevel.Get() : nullptr;
    if (level == nullptr || level->UnderConstruction()) {
        return false;
    }
    if (level != survey.Root()) {
        survey.Read(*level);
        // No frame has the number -1, so a newly read level is also refreshed in this same call.
        refreshedFrame = -1;
    }
    // Both questions may be asked in one frame, and the refresh is done for the first only.
    if (refreshedFrame != engine::Time::FrameCount()) {
        survey.Refresh();
        refreshedFrame = engine::Time::FrameCount();
    }
    return true;
}

std::optional<Scale> CourseLookout::ButtonWanted(float distance) {
    if (!Follow()) {
        return std::nullopt;
    }
    autoplay::Runner runner;
    runner.z = PlayerMoving::movingTransform->Position().z;
    runner.scale = PlayerController::scale;
    const std::optional<Scale> button = autoplay::SizeToAsk(survey.GetCourse(), runner, {}, distance);
    // A test that only the average size passes has no button to ask for.
    const std::optional<int> next = autoplay::NextDemand(survey.GetCourse(), runner.z);
    // The button must pass the very next demand. If that demand passes only Average and the
    // suggestion is Big, nothing is returned.
    if (!button || !next ||
        !survey.GetCourse().demands[static_cast<size_t>(*next)].passes.Contains(*button)) {
        return std::nullopt;
    }
    return button;
}

bool CourseLookout::CrowdDangerWithin(float distance) {
    const engine::Transform* centre = Crowd::crowdCenter.Get();
    if (centre == nullptr || !Follow()) {
        return false;
    }
    const float middle = centre->Position().z;
    float front = middle + CrowdReach;
    bool anyMan = false;
    for (const engine::Ref<engine::GameObject>& person : Crowd::people) {
        const engine::GameObject* man = person.Get();
        const engine::NavMeshAgent* agent =
            man != nullptr ? man->GetComponent<engine::NavMeshAgent>() : nullptr;
        // Men whose agent is off, such as those thrown by a fan, no longer steer and do not count.
        if (agent == nullptr || !agent->Enabled()) {
            continue;
        }
        const float z = man->GetTransform().Position().z;
        if (std::abs(z - middle) <= StragglerDistance) {
            // With the centre at z 100, front starts at 101.5. A man at 103 moves it to 103, while
            // one at 108 is 8 units off and is ignored.
            front = std::max(front, z);
            anyMan = true;
        }
    }
    if (!anyMan) {
        return false;
    }
    for (const autoplay::Hazard& hazard : survey.GetCourse().hazards) {
        // Tests whether the hazard's stretch z0 to z1 overlaps the one from front to front +
        // distance. With front at 103 and a distance of 10, a hazard from 110 to 112 counts, one
        // from 100 to 102 is already behind, and one starting at 114 is still too far.
        if (hazard.who == autoplay::Hazard::For::Crowd && hazard.swipeDodges && hazard.z1 >= front &&
            hazard.z0 <= front + distance) {
            return true;
        }
    }
    return false;
}
