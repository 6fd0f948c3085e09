/*
 * Handles scenery the giant has left behind in two stages, both measured along z from the giant's
 * position. FixedUpdate swaps the material once while the game is running, and a coroutine started
 * in Start polls more slowly and destroys the object further back. Both read the player handle
 * that Start sets, and do nothing while it is empty.
 */
#include "game/gameplay/obstacles/giant_material_replacement.h"

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/flow/game.h"
#include "game/gameplay/giant/player_controller.h"

void GiantMaterialReplacement::Start() {
    engine::Scene* scene = GetGameObject().GetScene();
    // A level starts hundreds of these: the giant's class-wide handle spares each a walk of the
    // whole scene, which is left for when that giant is gone or elsewhere.
    PlayerController* controller = nullptr;
    if (const engine::Transform* hit = PlayerController::playerTransform.Get()) {
        controller = hit->GetGameObject().GetComponentInParent<PlayerController>(false);
    }
    // The class-wide handle may still lead to a giant that is inactive, about to be destroyed or
    // in another scene; following it would measure against the wrong position.
    if (controller == nullptr || !controller->IsActiveAndEnabled() || controller->PendingDestroy() ||
        controller->GetGameObject().GetScene() != scene) {
        controller = scene == nullptr ? nullptr : scene->FindObjectOfType<PlayerController>();
    }
    if (controller != nullptr) {
        player = &controller->GetTransform();
    }
    StartCoroutine(CleanUp());
}

void GiantMaterialReplacement::FixedUpdate() {
    const Game* game = Game::Instance();
    const engine::Transform* giant = player.Get();
    if (isTransparent || game == nullptr || game->state != State::GameIsRunning || giant == nullptr) {
        return;
    }
    // With the default offset of 3 and the giant at z 50, the swap happens below z 47 and CleanUp
    // destroys the object below z 32.
    if (GetTransform().Position().z < giant->Position().z - offset) {
        engine::RendererComponent* renderer = mesh.Get();
        if (renderer != nullptr && transparentMaterial != nullptr) {
            renderer->SetSharedMaterial(transparentMaterial);
        }
        // Set even when the renderer or material is absent, so the test is not repeated each step.
        isTransparent = true;
    }
}

// Checks neither the game state nor isTransparent, so objects are also removed when they never
// faded.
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

void GiantMaterialReplacement::Reflect(engine::TypeBuilder<GiantMaterialReplacement>& type) {
    type.Field("mesh", &GiantMaterialReplacement::mesh)
        .Field("transparentMaterial", &GiantMaterialReplacement::transparentMaterial)
        .Field("offset", &GiantMaterialReplacement::offset)
        .Field("player", &GiantMaterialReplacement::player)
        .Field("isTransparent", &GiantMaterialReplacement::isTransparent);
}
