/*
 * Commands recorded by the null renderer are turned into short strings that tests can compare as
 * lists. One Describe overload formats a single command, the other maps it over a list, and
 * CommandsOf applies that to the recorded buffers with a given name. Tests depend on the exact
 * wording, so a change to a format here changes what they must expect.
 */
#pragma once
// Recorded render commands as short texts, so that a test can state a whole command list as a
// table: "get _BloomTex 135x240 depth24", "blit _SourceCopy>_BloomTex pass2",
// "copy camera>_SourceCopy", "global _BloomTex=_BloomTex", "release _TempRT1".

#include <string>
#include <vector>

#include "engine/render/null/null_renderer.h"
#include "engine/render/render_pipeline.h"

namespace postprocess_testing {

inline std::string Describe(const engine::RenderCommand& command) {
    using engine::RenderCommandType;
    const std::string name = engine::PropertyName(command.nameId);
    switch (command.type) {
        case RenderCommandType::GetTemporaryRT:
            // A bilinear filter is left unsaid and any other adds " point", so a bilinear 135 by
            // 240 target with 24 depth bits reads "get _BloomTex 135x240 depth24".
            return "get " + name + " " + std::to_string(command.descriptor.width) + "x" +
                   std::to_string(command.descriptor.height) + " depth" +
                   std::to_string(command.descriptor.depthBits) +
                   (command.descriptor.filter == engine::FilterMode::Bilinear ? "" : " point");
        case RenderCommandType::ReleaseTemporaryRT:
            return "release " + name;
        case RenderCommandType::Blit:
            // A blit without a material is a plain copy. It has no shader pass to name, so the
            // pass is left out.
            if (command.material == nullptr) {
                return "copy " + command.source.Describe() + ">" + command.destination.Describe();
            }
            return "blit " + command.source.Describe() + ">" + command.destination.Describe() + " pass" +
                   std::to_string(command.pass);
        case RenderCommandType::SetGlobalTexture:
            return "global " + name + "=" + command.source.Describe();
        case RenderCommandType::SetGlobalFloat:
            // Only the name is given for floats and vectors, so a test on these texts does not see
            // the value that was set.
            return "float " + name;
        case RenderCommandType::SetGlobalVector:
            return "vector " + name;
        case RenderCommandType::ClearRenderTarget:
            return "clear " + command.destination.Describe();
    }
    // Reached only for a type without a case above. Leaving out a default lets the compiler warn
    // when a new command type is not handled.
    return "?";
}

inline std::vector<std::string> Describe(const std::vector<engine::RenderCommand>& commands) {
    std::vector<std::string> texts;
    for (const engine::RenderCommand& command : commands) {
        texts.push_back(Describe(command));
    }
    return texts;
}

// The commands of every recorded buffer with this name, in order.
inline std::vector<std::string> CommandsOf(const engine::NullRenderer& renderer, const std::string& buffer) {
    std::vector<std::string> texts;
    // Buffers that share the name are joined into one list in recording order, so the borders
    // between them are not visible. A name that was not recorded gives an empty list.
    for (const engine::RecordedCommandBuffer& recorded : renderer.CommandBuffers()) {
        if (recorded.name == buffer) {
            for (const std::string& text : Describe(recorded.commands)) {
                texts.push_back(text);
            }
        }
    }
    return texts;
}

}  // namespace postprocess_testing
