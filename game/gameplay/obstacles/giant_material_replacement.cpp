#include "game/gameplay/obstacles/giant_material_replacement.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/flow/game.h"
#include "game/gameplay/giant/player_controller.h"

void GiantMaterialReplacement::Start() {
    if (engine::Scene* scene = GetGameObject().GetScene()) {
        if (PlayerController* controller = scene->FindObjectOfType<PlayerController>()) {
            player = &controller->GetTransform();
        }
    }
    StartCoroutine(CleanUp());
}

void GiantMaterialReplacement::FixedUpdate() {
    const Game* game = Game::Instance();
    const engine::Transform* giant = player.Get();
    if (isTransparent || game == nullptr || game->state != State::GameIsRunning || giant == nullptr) {
        return;
    }
    if (GetTransform().Position().z < giant->Position().z - offset) {
        engine::RendererComponent* renderer = mesh.Get();
        if (renderer != nullptr && transparentMaterial != nullptr) {
            renderer->SetSharedMaterial(transparentMaterial);
        }
        isTransparent = true;
    }
}

engine::Routine GiantMaterialReplacement::CleanUp() {
    while (true) {
        const engine::Transform* giant = player.Get();
        if (giant != nullptr && GetTransform().Position().z < giant->Position().z - offset - 15.0f) {
            engine::Destroy(GetGameObject());
            co_return;
        }
        co_await engine::WaitForSeconds(0.5f);
    }
}
