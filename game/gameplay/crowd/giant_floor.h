#pragma once
// Ground that holds the giant and nothing else, laid under the open pits of the track: the giant
// runs over a pit that swallows its men, while the men and loose pieces still drop through. Its
// object sits on the floor layer, which this component keeps apart from every layer but the
// giant's.

#include "engine/scene/component.h"

class GiantFloor : public engine::Component {
    ENGINE_COMPONENT(GiantFloor)
public:
    static constexpr int FloorLayer = 6;
    static constexpr int GiantLayer = 1;

    void Awake() override;
};
