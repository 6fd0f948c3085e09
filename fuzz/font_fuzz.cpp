// Bytes as a font file of the content folder, loaded through the asset database as a UI text's
// font is, then a few glyphs drawn into the atlas and kerned as a label would. A file that is not
// a readable font must fail with a ContentError only.

#include <cstddef>
#include <cstdint>

#include "engine/core/content_error.h"
#include "engine/render/text/font.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_module.h"
#include "fuzz/support/probes.h"
#include "fuzz/support/scratch_content.h"

namespace {
constexpr const char* InputFont = "fuzz/input.ttf";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::PrepareScratchContent();
    engine::RegisterUiTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::BeginRun(InputFont, data, size);
    try {
        const auto* asset = engine::AssetDatabase::Load<engine::ui::FontAsset>(InputFont);
        fuzzing::ExerciseFields(*asset);
        if (const engine::Font* font = asset->GetFont()) {
            char32_t previous = 0;
            for (const char32_t codepoint : {U'L', U'e', U'v', U'l', U' ', U'7', U'\u00DF', U'\u20AC', U'\uFFFD'}) {
                if (font->HasGlyph(codepoint)) {
                    (void)font->Glyph(codepoint);
                }
                (void)font->Kerning(previous, codepoint);
                previous = codepoint;
            }
        }
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
    }
    return 0;
}
