#pragma once
// Sizes and cell indices of row-ordered grids (images, textures, atlases) whose sides and
// coordinates are ints: sides of zero or more, cells inside the grid.

#include <cstddef>

namespace engine {

[[nodiscard]] constexpr size_t GridCells(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

[[nodiscard]] constexpr size_t GridIndex(int x, int y, int width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

}  // namespace engine
