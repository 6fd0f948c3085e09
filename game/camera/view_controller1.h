#pragma once
// The reduced follow driver: drops the rig camera's targets when the giant falls, and after each
// spawn waits for the giant to exist and logs it, without assigning any target.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

class CustomLevel;
namespace engine {
class VirtualCamera;
}

class ViewController1 : public engine::Component {
    ENGINE_COMPONENT(ViewController1)
public:
    engine::Ref<engine::VirtualCamera> _carViewCamera;

    void Awake() override;

private:
    void OnLevelSpawned(CustomLevel* level);
    void OnCameraStop();
    engine::Routine LogGiantWhenSpawned();
};
