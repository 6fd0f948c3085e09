#pragma once
// A pit in the track: a man who steps in leaves the crowd, drops out of navigation onto physics
// and is gone 2 s later. The type sets how he starts falling.

#include <cstdint>

#include "engine/core/enum_info.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
}

enum class HoleType : int32_t { Forvard = 0, Left = 1, Right = 2 };
ENGINE_REFLECT_ENUM(HoleType, Forvard, Left, Right);

class Hole : public engine::Component {
    ENGINE_COMPONENT(Hole)
public:
    HoleType type = HoleType::Forvard;
    // Every man who steps in falls; the flag is never set.
    bool isDestroyPlayer = false;

    void OnTriggerEnter(engine::Collider& other) override;
};
