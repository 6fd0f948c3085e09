// Bytes as a PNG sprite of the content folder, loaded through the asset database as a UI image is.
// A file that is not a readable image must fail with a ContentError only.

#include <cstddef>
#include <cstdint>

#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_module.h"
#include "fuzz/support/probes.h"
#include "fuzz/support/scratch_content.h"

namespace {
constexpr const char* InputImage = "fuzz/input.png";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::PrepareScratchContent();
    engine::RegisterUiTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::BeginRun(InputImage, data, size);
    try {
        const auto* sprite = engine::AssetDatabase::Load<engine::ui::SpriteAsset>(InputImage);
        fuzzing::ExerciseFields(*sprite);
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
    }
    return 0;
}
