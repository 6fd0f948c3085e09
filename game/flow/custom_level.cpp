/*
 * Exposes a level's one field, levelTemplate, to the type registry by name.
 */
#include "game/flow/custom_level.h"

#include "engine/scene/reflection.h"
#include "engine/scene/template.h"

void CustomLevel::Reflect(engine::TypeBuilder<CustomLevel>& type) {
    type.Field("levelTemplate", &CustomLevel::levelTemplate);
}
