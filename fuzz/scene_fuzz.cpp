// Bytes as a scene file: loaded as the active scene, run for a frame and reloaded. Bad content must
// fail with a ContentError only and leave an empty scene.

#include <cstddef>
#include <cstdint>

#include "engine/core/content_error.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_manager.h"
#include "fuzz/support/json_mutator.h"
#include "fuzz/support/probes.h"
#include "fuzz/support/scratch_content.h"

namespace {

void ExerciseScene(engine::Scene& scene) {
    for (engine::GameObject* root : scene.RootObjects()) {
        fuzzing::Exercise(*root);
    }
}

}  // namespace

FUZZ_JSON_MUTATOR(fuzzing::ContentWords())

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::PrepareScratchContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::BeginRun(fuzzing::InputScene, data, size);
    try {
        engine::SceneManager::LoadNow(fuzzing::InputScene);
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
        if (engine::SceneManager::Active().ObjectCount() != 0) {
            fuzzing::Violation("a scene that failed to load left objects behind");
        }
        return 0;
    }
    ExerciseScene(engine::SceneManager::Active());
    engine::Frame::Run(1.0f / 60.0f);
    const int count = engine::SceneManager::Active().ObjectCount();

    // A reload reads the same file again and must build the same scene.
    engine::SceneManager::Reload();
    if (!engine::SceneManager::ProcessPendingLoad()) {
        fuzzing::Violation("a scene that loaded once failed to reload");
    }
    if (engine::SceneManager::Active().ObjectCount() != count) {
        fuzzing::Violation("a reloaded scene holds a different number of objects");
    }
    ExerciseScene(engine::SceneManager::Active());
    engine::SceneManager::Reset("Fuzz");
    return 0;
}
