// Bytes as a design asset file ("$class" and fields), loaded by path and by class. Bad content must
// fail with a ContentError only.

#include <cstddef>
#include <cstdint>

#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "fuzz/support/json_mutator.h"
#include "fuzz/support/probe_types.h"
#include "fuzz/support/scratch_content.h"

FUZZ_JSON_MUTATOR(fuzzing::ContentWords())

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::PrepareScratchContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::BeginRun(fuzzing::InputAsset, data, size);
    try {
        fuzzing::Exercise(*engine::AssetDatabase::Load<fuzzing::ProbeAsset>(fuzzing::InputAsset));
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
