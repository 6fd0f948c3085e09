// Bytes as a template file, or several (parts between lines "%%" that may hold one another, for
// chains and fan-outs): loaded, built into a prototype and instantiated into a scene. Bad content
// must fail with a ContentError only, and a failed instantiation must leave nothing behind.

#include <cstddef>
#include <cstdint>

#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "fuzz/support/json_mutator.h"
#include "fuzz/support/probes.h"
#include "fuzz/support/scratch_content.h"

FUZZ_JSON_MUTATOR(fuzzing::ContentWords())

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::PrepareScratchContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::BeginBundleRun(data, size);
    engine::Template* source = nullptr;
    try {
        source = engine::AssetDatabase::Load<engine::Template>(fuzzing::InputTemplate);
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
        return 0;
    }

    bool prototypeBuilt = false;
    try {
        fuzzing::Exercise(source->Prototype());
        prototypeBuilt = true;
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
    }

    engine::Scene& scene = engine::SceneManager::Active();
    const int before = scene.ObjectCount();
    bool instantiated = false;
    try {
        engine::GameObject& copy = engine::InstantiateInto(scene, *source, nullptr, nullptr, nullptr);
        instantiated = true;
        fuzzing::Exercise(copy);
        engine::Frame::Run(1.0f / 60.0f);
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
        if (scene.ObjectCount() != before) {
            fuzzing::Violation("a failed instantiation left objects in the scene");
        }
    }
    if (instantiated != prototypeBuilt) {
        fuzzing::Violation("the prototype and the instantiation disagree on whether the template is valid");
    }
    engine::SceneManager::Reset("Fuzz");
    return 0;
}
