#pragma once
// The game's sprite set: every icon and UI piece as a recipe of vector shapes. Icons are 128 px,
// nine-slice pieces 96 px with 40 px borders (a sprite asset beside the image records them).
// Glyph-like icons are white so that content tints them; the coin, the stars, the ad badge and
// the two whole switches (toggle_off, toggle_on) carry their own colours.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/tools/icons/raster.h"

namespace icons {

struct SpriteRecipe {
    std::string name;  // the file is <name>.png
    int width = 128;
    int height = 128;
    // Nine-slice borders in pixels (left, bottom, right, top); also writes <name>.asset.json.
    std::optional<int> border;
    std::function<void(Canvas&)> draw;
};

// Everything under content/sprites together must stay below this.
inline constexpr size_t SpriteBudgetBytes = 208 * 1024;

[[nodiscard]] const std::vector<SpriteRecipe>& Catalog();
[[nodiscard]] Canvas Render(const SpriteRecipe& recipe);
// The sprite asset text for a nine-slice sprite.
[[nodiscard]] std::string SlicedAssetText(const SpriteRecipe& recipe);

}  // namespace icons
