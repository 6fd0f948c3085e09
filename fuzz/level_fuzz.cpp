// Bytes as a level: one template or several (parts between lines "%%", each also readable as a
// design asset by its "$class"), with every engine and game class registered and the shipped
// content beside them, so levels, obstacles, the collection and its skins are read as the game
// reads them. The first part is built into its prototype (components read, never awakened); every
// part that names a class is loaded as that asset. Bad content must fail with a ContentError only.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_module.h"
#include "engine/audio/audio_module.h"
#include "engine/camera_rig/camera_rig_module.h"
#include "engine/core/content_error.h"
#include "engine/core/json_limits.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/render/render_module.h"
#include "engine/scene/assets.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_module.h"
#include "engine/scene/template.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_module.h"
#include "fuzz/support/json_mutator.h"
#include "fuzz/support/probes.h"
#include "fuzz/support/scratch_content.h"
#include "game/game_module.h"

FUZZ_JSON_MUTATOR(fuzzing::ContentWords())

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::PrepareScratchContent();
    engine::RegisterSceneTypes();
    engine::RegisterTweenSystem();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterCameraRigTypes();
    engine::RegisterUiTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    game::RegisterGameTypes();
    fuzzing::LinkRealContent({"KeyManagement", "Localization", "animation", "collection", "effects", "feedback",
                              "fonts", "levels", "materials", "rendering", "shaders", "sounds", "sprites",
                              "templates", "variables"});
    return 0;
}

namespace {

void LoadAsAsset(int part) {
    const std::string path = fuzzing::BundlePart(part, ".asset.json");
    const auto text = engine::AssetDatabase::ReadText(path);
    if (!text || engine::FindTooDeepJson(*text)) {
        return;
    }
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object() || !document.contains("$class") || !document["$class"].is_string()) {
        return;
    }
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(document["$class"].get<std::string>());
    if (type == nullptr || type->type == nullptr || type->kind != engine::TypeKind::Asset) {
        return;
    }
    try {
        fuzzing::ExerciseFields(*engine::AssetDatabase::LoadTyped(path, *type->type, type->name));
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int parts = fuzzing::BeginBundleRun(data, size);
    try {
        engine::Template* level = engine::AssetDatabase::Load<engine::Template>(fuzzing::InputTemplate);
        if (!level->IsScene()) {
            fuzzing::Exercise(level->Prototype());
        }
    } catch (const engine::ContentError& error) {
        fuzzing::Explain(error);
    }
    for (int part = 1; part < parts; ++part) {
        LoadAsAsset(part);
    }
    return 0;
}
