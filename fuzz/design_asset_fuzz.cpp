// Bytes as a design asset file ("$class" and fields), loaded by path and by class. Bad content must
// fail with a ContentError only. Besides the probe classes, the engine's and the game's own asset
// classes are registered when their libraries are built, with the real content folders beside the
// scratch files, so their custom codecs and load checks are fuzzed too.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "engine/scene/registry.h"
#include "fuzz/support/json_mutator.h"
#include "fuzz/support/probes.h"
#include "fuzz/support/scratch_content.h"
#if defined(SIZESHIFT_FUZZ_REAL_ASSETS)
#include "engine/animation/animation_module.h"
#include "engine/audio/audio_module.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "game/audio/audio_module.h"
#include "game/core/core_module.h"
#endif

FUZZ_JSON_MUTATOR(fuzzing::ContentWords())

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::PrepareScratchContent();
#if defined(SIZESHIFT_FUZZ_REAL_ASSETS)
    engine::RegisterAnimationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    RegisterCoreTypes();
    RegisterGameAudioTypes();
    fuzzing::LinkRealContent(
        {"animation", "effects", "feedback", "levels", "materials", "sounds", "sprites"});
#endif
    return 0;
}

namespace {

// Loads the input as the class it names, so that any registered asset class is read whole.
const engine::Asset* LoadInput(const uint8_t* data, size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    const engine::TypeInfo* type = nullptr;
    if (document.is_object() && document.contains("$class") && document["$class"].is_string()) {
        type = engine::TypeRegistry::Get().Find(document["$class"].get<std::string>());
    }
    if (type == nullptr || type->type == nullptr) {
        return engine::AssetDatabase::Load<fuzzing::ProbeAsset>(fuzzing::InputAsset);
    }
    return engine::AssetDatabase::LoadTyped(fuzzing::InputAsset, *type->type, type->name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::BeginRun(fuzzing::InputAsset, data, size);
    try {
        const engine::Asset* asset = LoadInput(data, size);
        fuzzing::ExerciseFields(*asset);
        if (const auto* probe = dynamic_cast<const fuzzing::ProbeAsset*>(asset)) {
            fuzzing::Exercise(*probe);
        }
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
    }
    try {
        for (const fuzzing::ProbeAsset* asset : engine::AssetDatabase::LoadAll<fuzzing::ProbeAsset>()) {
            fuzzing::Exercise(*asset);
        }
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
    }
    return 0;
}
