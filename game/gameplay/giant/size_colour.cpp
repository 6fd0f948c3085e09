/*
 * Looks up a colour by size in a shared palette and writes it into the shape of the mesh renderers
 * under an object. This happens once, in Awake, so a later change of size or palette repaints
 * nothing.
 */
#include "game/gameplay/giant/size_colour.h"

#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

engine::Color SizePalette::Of(Scale size) const {
    switch (size) {
        case Scale::Big:
            return big;
        case Scale::Small:
            return small;
        case Scale::Average:
            return average;
    }
    // Reached only by a value outside the three named sizes, which then counts as average.
    return average;
}

void SizeColour::Awake() {
    if (palette == nullptr) {
        engine::Log::Error("SizeColour on '" + GetGameObject().Path() +
                           "' has no palette: name variables/SizePalette.asset.json in its 'palette'.");
        return;
    }
    const engine::Color colour = palette->Of(size);
    for (engine::MeshRenderer* renderer :
         GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // The whole shape is read, changed and set back, so its other parameters keep their
        // values.
        engine::PrimitiveParameters shape = renderer->Shape();
        shape.color = colour;
        renderer->SetShape(shape);
    }
}

void SizePalette::Reflect(engine::TypeBuilder<SizePalette>& type) {
    type.Field("big", &SizePalette::big)
        .Field("average", &SizePalette::average)
        .Field("small", &SizePalette::small);
}

void SizeColour::Reflect(engine::TypeBuilder<SizeColour>& type) {
    type.Field("size", &SizeColour::size).Field("palette", &SizeColour::palette);
}
