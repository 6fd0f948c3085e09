#pragma once
// The preview images of the giant's skins, shown by the collection until previews are rendered
// at run time: a bust of the giant in the skin's colours with its headgear, on a disc of the
// form's light size colour. Named skin_<unique id>, 192 x 128 (the previews' 3:2 shape).

#include <vector>

#include "app/tools/icons/sprites.h"

namespace icons {

void AppendSkinPreviews(std::vector<SpriteRecipe>& recipes);

}  // namespace icons
