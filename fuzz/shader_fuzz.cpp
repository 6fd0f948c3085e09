// Bytes as a content shader file. Parsing reports bad text with a reason and never fails otherwise;
// a shader that parses gives the stage sources of every pass.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/shader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ShaderSource shader;
    std::string error;
    if (!engine::ShaderLibrary::Parse(text, "Fuzz", shader, error)) {
        if (error.empty()) {
            std::fprintf(stderr, "a rejected shader gave no reason\n");
            std::abort();
        }
        return 0;
    }
    for (const engine::ShaderPass& pass : shader.passes) {
        for (bool fragment : {false, true}) {
            const std::string stage =
                engine::ShaderLibrary::StageSource(shader, pass, fragment, {"FOG", "SKINNED"});
            if (stage.empty()) {
                std::fprintf(stderr, "a parsed shader gave an empty stage\n");
                std::abort();
            }
        }
    }
    return 0;
}
