#pragma once
// Moves and turns its object at a steady rate: demonstration and gallery scenes use it for
// moving cameras and spinning props.

#include "engine/scene/component.h"

namespace engine {

class ConstantMotion : public Component {
    ENGINE_COMPONENT(ConstantMotion)

public:
    void Update() override;

private:
    Vector3 velocity{0.0f};         // units per second
    Vector3 angularVelocity{0.0f};  // degrees per second about x, y and z
    bool worldSpace = true;         // else along and about the object's own axes
};

}  // namespace engine
