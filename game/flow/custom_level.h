#pragma once
// One level of the game: the content template of its track (gates, obstacles, crowds, finish),
// instantiated into the scene as a whole.

#include "engine/scene/asset.h"
#include "engine/scene/component.h"

namespace engine {
class Template;
}

class CustomLevel : public engine::Asset {
    ENGINE_ASSET(CustomLevel)
public:
    engine::Template* levelTemplate = nullptr;
};
