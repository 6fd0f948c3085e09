#pragma once
// The colours of the three sizes, and the mark that paints a part of an obstacle or a gate in the
// colour of a size that passes it, so the player reads each test before reaching it. One palette
// for all, so an obstacle and its gate never disagree.
//
//   { "$class": "SizePalette", "big": "#FF5A36", "average": "#9B6BFF", "small": "#2F8CFF" }

#include "engine/core/color.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "game/core/events/scale.h"

class SizePalette : public engine::Asset {
    ENGINE_ASSET(SizePalette)
public:
    engine::Color big = engine::Color::Hex(0xFF5A36);
    engine::Color average = engine::Color::Hex(0x9B6BFF);
    engine::Color small = engine::Color::Hex(0x2F8CFF);

    [[nodiscard]] engine::Color Of(Scale size) const;
};

// Gives every mesh renderer of its object and of the object's children the palette's colour of
// size, when the object is created.
class SizeColour : public engine::Component {
    ENGINE_COMPONENT(SizeColour)
public:
    Scale size = Scale::Average;
    SizePalette* palette = nullptr;

    void Awake() override;
};
