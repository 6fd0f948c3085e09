// icons: draws every sprite of the game into PNG files.
//
//   icons --out content/sprites     writes the images and the nine-slice sprite assets
//   icons --check content/sprites   fails unless the folder holds what the recipes draw (pixels
//                                   within one step of rounding), the sprite assets match and the
//                                   whole folder fits its budget
//   icons --sheet FILE.png          one image of every sprite over a dark and a light backdrop

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/tools/icons/png_file.h"
#include "app/tools/icons/sprites.h"

namespace {

namespace fs = std::filesystem;

// A path that cannot be opened yields an empty vector and no error, because the stream iterator is
// at its end from the start. Check relies on this: an absent sprite asset simply compares as empty
// bytes.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. A failed open leaves the stream in a failed state in which write does
// nothing, so the one test at the end covers both steps. Binary mode keeps the PNG bytes from
// newline translation.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Adds up the regular files directly in the folder, without entering subfolders. The iterator
// throws on a folder that does not exist, so Write creates it first and Check tests for it.
size_t FolderBytes(const fs::path& folder) {
    size_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            total += entry.file_size();
        }
    }
    return total;
}

// The first PNG that cannot be written ends the run with 1, leaving the files already written in
// place. Going over the budget also returns 1, but only after every sprite has been drawn.
int Write(const fs::path& folder) {
    fs::create_directories(folder);
    for (const icons::SpriteRecipe& recipe : icons::Catalog()) {
        const icons::Canvas canvas = icons::Render(recipe);
        const std::vector<uint8_t> png = icons::EncodePng(recipe.width, recipe.height, canvas.Pixels());
        if (!WriteFile(folder / (recipe.name + ".png"), png)) {
            std::fprintf(stderr, "icons: cannot write %s\n", (folder / (recipe.name + ".png")).c_str());
            return 1;
        }
        if (recipe.border) {
            const std::string text = icons::SlicedAssetText(recipe);
            WriteFile(folder / (recipe.name + ".asset.json"), std::vector<uint8_t>(text.begin(), text.end()));
        }
        std::printf("%-14s %4d x %-4d %6zu bytes%s\n", recipe.name.c_str(), recipe.width, recipe.height,
                    png.size(), recipe.border ? "  nine-slice" : "");
    }
    // Measured from the folder rather than summed over the recipes, so files left by a removed
    // recipe count towards the budget too.
    const size_t total = FolderBytes(folder);
    std::printf("total %zu bytes (budget %zu)\n", total, icons::SpriteBudgetBytes);
    return total <= icons::SpriteBudgetBytes ? 0 : 1;
}

int Check(const fs::path& folder) {
    int problems = 0;
    // Counts the problem and lets the check go on, so one run lists the problems of all sprites.
    const auto report = [&problems](const std::string& name, const std::string& problem) {
        std::fprintf(stderr, "icons: %s: %s\n", name.c_str(), problem.c_str());
        ++problems;
    };
    for (const icons::SpriteRecipe& recipe : icons::Catalog()) {
        const std::vector<uint8_t> drawn = icons::Render(recipe).Pixels();
        // Two renders in the same process must match exactly; the tolerance of one step applies
        // only to the stored file below.
        if (icons::Render(recipe).Pixels() != drawn) {
            report(recipe.name, "two renders differ: the recipe is not deterministic");
        }
        const fs::path path = folder / (recipe.name + ".png");
        int width = 0;
        int height = 0;
        std::vector<uint8_t> stored;
        // The order of these tests matters: decoding fills the size and pixels, and the size must
        // match before the loop may index the stored pixels by the length of the drawn ones.
        if (!fs::exists(path)) {
            report(recipe.name, "missing from " + folder.string() + "; run icons --out");
        } else if (!icons::DecodePng(ReadFile(path), width, height, stored)) {
            report(recipe.name, "not a readable PNG");
        } else if (width != recipe.width || height != recipe.height) {
            report(recipe.name, "the file has another size than the recipe");
        } else {
            for (size_t i = 0; i < drawn.size(); ++i) {
                // Compared per channel byte: 200 against 201 passes, 200 against 202 is reported.
                // The break keeps it to one report per sprite.
                if (std::abs(static_cast<int>(drawn[i]) - static_cast<int>(stored[i])) > 1) {
                    report(recipe.name, "the file differs from a fresh render; run icons --out");
                    break;
                }
            }
        }
        if (recipe.border) {
            const std::string text = icons::SlicedAssetText(recipe);
            if (ReadFile(folder / (recipe.name + ".asset.json")) !=
                std::vector<uint8_t>(text.begin(), text.end())) {
                report(recipe.name, "its sprite asset is missing or differs; run icons --out");
            }
        }
    }
    const size_t total = fs::exists(folder) ? FolderBytes(folder) : 0;
    if (total > icons::SpriteBudgetBytes) {
        report("all sprites", std::to_string(total) + " bytes exceed the budget of " +
                                  std::to_string(icons::SpriteBudgetBytes));
    }
    std::printf("total %zu bytes (budget %zu), %d problem(s)\n", total, icons::SpriteBudgetBytes, problems);
    return problems == 0 ? 0 : 1;
}

// Each catalog row takes two bands of cells, the dark one above the light one, and every sprite is
// drawn once in each.
int Sheet(const fs::path& file) {
    constexpr int cell = 144;
    const auto& catalog = icons::Catalog();
    const int columns = 7;
    // Rounds up so that a part-filled last row gets its space: 8 sprites give (8 + 6) / 7 = 2
    // rows, hence 4 bands and a height of 576.
    const int rows = static_cast<int>((catalog.size() + columns - 1) / columns);
    const int width = columns * cell;
    const int height = rows * cell * 2;
    std::vector<uint8_t> sheet(icons::RgbaBytes(width, height));
    for (int y = 0; y < height; ++y) {
        const uint8_t shade = (y / cell) % 2 == 0 ? 60 : 235;
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &sheet[icons::RgbaOffset(x, y, width)];
            px[0] = px[1] = px[2] = shade;
            px[3] = 255;
        }
    }
    for (size_t i = 0; i < catalog.size(); ++i) {
        const icons::SpriteRecipe& recipe = catalog[i];
        const std::vector<uint8_t> pixels = icons::Render(recipe).Pixels();
        for (int band = 0; band < 2; ++band) {
            // Centres the sprite in its cell, which needs a sprite of at most 144 pixels a side,
            // as the margin turns negative beyond that. Sprite 9 in the light band lies in column
            // 2 and band 1 * 2 + 1 = 3, so its cell starts at (288, 432).
            const int left = static_cast<int>(i % columns) * cell + (cell - recipe.width) / 2;
            const int top = (static_cast<int>(i / columns) * 2 + band) * cell + (cell - recipe.height) / 2;
            for (int y = 0; y < recipe.height; ++y) {
                for (int x = 0; x < recipe.width; ++x) {
                    const uint8_t* src = &pixels[icons::RgbaOffset(x, y, recipe.width)];
                    uint8_t* dst = &sheet[icons::RgbaOffset(left + x, top + y, width)];
                    const int a = src[3];
                    for (int c = 0; c < 3; ++c) {
                        // Blends by the sprite's alpha, with colours not premultiplied: 200 at
                        // alpha 128 over 60 gives (25600 + 7620) / 255 = 130. The sheet's own
                        // alpha is left at 255.
                        dst[c] = static_cast<uint8_t>((src[c] * a + dst[c] * (255 - a)) / 255);
                    }
                }
            }
        }
    }
    return WriteFile(file, icons::EncodePng(width, height, sheet)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--out") {
        return Write(args[1]);
    }
    if (args.size() == 2 && args[0] == "--check") {
        return Check(args[1]);
    }
    if (args.size() == 2 && args[0] == "--sheet") {
        return Sheet(args[1]);
    }
    // Reached by an unknown option or a wrong number of arguments; status 2 tells this apart from
    // the 1 of a failed write or check.
    std::fprintf(stderr, "usage: icons --out FOLDER | icons --check FOLDER | icons --sheet FILE.png\n");
    return 2;
}
