#pragma once
// Reads a spawned level into the bot's course: every obstacle that tests the size, the size gates,
// the food, the fall zones and the dangers of the crowd, with their places on the track. It keeps
// references to what it read, so squads and enemy giants that walk, and food that is eaten, are
// followed from frame to frame.

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "game/gameplay/autoplay/course.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

namespace autoplay {

// A box collider's extent on the ground, in world units.
struct Footprint {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float z0 = 0.0f;
    float z1 = 0.0f;
};
[[nodiscard]] Footprint FootprintOf(const engine::BoxCollider& box);

class CourseSurvey {
public:
    // Reads the level content under root; the previous reading is dropped.
    void Read(engine::GameObject& root);
    void Clear();
    // Brings places of moving things and eaten food up to date.
    void Refresh();

    [[nodiscard]] const Course& GetCourse() const { return course; }
    [[nodiscard]] const engine::GameObject* Root() const { return root.Get(); }
    // The stable id of the demand at index i, and back.
    [[nodiscard]] int DemandId(int index) const;
    [[nodiscard]] std::optional<int> DemandIndex(int id) const;

private:
    struct DemandSource {
        engine::Ref<engine::BoxCollider> trigger;
        Demand demand;
        float extraEnd = 0.0f;  // beyond the body of the obstacle (a flight, a push)
        float bodyEnd = 0.0f;   // relative to the trigger's start
        int id = 0;
    };
    struct GateSource {
        engine::Ref<engine::BoxCollider> trigger;
        Scale sets = Scale::Big;
    };
    struct FoodSource {
        engine::Ref<engine::BoxCollider> trigger;
        engine::Ref<engine::GameObject> model;
        Scale kind = Scale::Average;
    };
    struct HazardSource {
        engine::Ref<engine::BoxCollider> box;
        Hazard::For who = Hazard::For::Giant;
        bool swipeDodges = false;
        float widen = 0.0f;
        float weight = 1.0f;
    };

    void ReadObject(engine::GameObject& object);
    void AddDemand(engine::GameObject& object, const char* name, SizeSet passes, bool decisive,
                   float extraEnd);
    [[nodiscard]] float BodyEnd(const engine::GameObject& object, float triggerStart) const;

    engine::Ref<engine::GameObject> root;
    std::vector<DemandSource> demands;
    std::vector<GateSource> gates;
    std::vector<FoodSource> food;
    std::vector<HazardSource> hazards;
    std::vector<engine::Ref<engine::Transform>> walkers;
    std::vector<engine::Ref<engine::Transform>> joiners;
    engine::Ref<engine::BoxCollider> finish;
    Course course;
};

}  // namespace autoplay
