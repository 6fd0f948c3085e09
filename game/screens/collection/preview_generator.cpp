/*
 * Renders skins to sprites, either on demand or all in one go. On demand, GenerateOnFirstUse gives
 * each collectible a callback that prepares the template list and render texture once, activates
 * the stage and calls Photograph. The Generate overloads call Photograph directly and store the
 * result as the preview; they prepare neither the texture nor the stage, so InitializeRendering
 * must have run and the stage must be active. Either way Photograph finds the skin's template,
 * places an instance, renders, reads the pixels back and removes the instance.
 */
#include "game/screens/collection/preview_generator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/components/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/assets.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"

namespace {

constexpr std::string_view TemplateEnding = ".template.json";

// Expects a path that ends in TemplateEnding, as the listed ones do, since that many characters
// are cut without a check: "skins/Red.template.json" becomes "Red".
std::string FileStem(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.size() - TemplateEnding.size());
}

}  // namespace

void CollectionPreviewGenerator::Start() {
    if (Collection::Instance() == nullptr) {
        return;
    }
    // Only registers the callbacks, so the stage can be hidden right after; each callback
    // activates it again for its own photograph.
    GenerateOnFirstUse();
    Hide();
}

void CollectionPreviewGenerator::GenerateOnFirstUse() {
    const Collection* collection = Collection::Instance();
    if (collection == nullptr) {
        return;
    }
    // The callbacks are handed to the collectibles and may run after this component is gone. Going
    // through a reference instead of a raw this lets them notice that and return no sprite.
    const engine::Ref<CollectionPreviewGenerator> self(this);
    for (Collectible* collectible : collection->Collectibles()) {
        if (collectible == nullptr) {
            continue;
        }
        collectible->PhotographOnFirstUse([self](const Collectible& skin) -> std::shared_ptr<engine::Sprite> {
            CollectionPreviewGenerator* generator = self.Get();
            if (generator == nullptr) {
                return nullptr;
            }
            // A separate flag rather than a test for an empty list, so that a listing without
            // results is not repeated for each skin.
            if (!generator->templatesListed) {
                generator->templatePaths = engine::AssetDatabase::ListFiles("", TemplateEnding);
                generator->templatesListed = true;
            }
            // Made at the first photograph and shared by the later ones, so its size follows the
            // screen width at that moment.
            if (generator->renderTexture == nullptr) {
                generator->InitializeRendering();
            }
            // The skin is drawn only while the stage is active; it hides again at once.
            engine::GameObject& stage = generator->GetGameObject();
            const bool wasActive = stage.ActiveSelf();
            stage.SetActive(true);
            std::shared_ptr<engine::Sprite> sprite = generator->Photograph(skin, generator->templatePaths);
            // Restores the earlier state instead of always hiding, so a stage that was already
            // active stays active.
            stage.SetActive(wasActive);
            return sprite;
        });
    }
}

void CollectionPreviewGenerator::InitializeRendering() {
    // A share out of range (or not a number) takes the whole width, as before there was a share.
    const float share = widthShare > 0.0f && widthShare <= 1.0f ? widthShare : 1.0f;
    // A screen 1080 wide with a share of 0.5 gives a width of 540, and an aspect ratio of 1.5 then
    // gives a height of 360. The lower bound of 1 keeps a tiny screen or share from producing an
    // empty texture.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(engine::Screen::Width()) * share)));
    const int height = std::max(1, static_cast<int>(static_cast<float>(width) / aspectRatio));
    renderTexture = std::make_shared<engine::RenderTexture>(width, height, 24);
    if (engine::Camera* camera = renderCamera.Get()) {
        camera->SetTargetTexture(renderTexture);
    }
}

void CollectionPreviewGenerator::Generate() {
    const Collection* collection = Collection::Instance();
    if (collection == nullptr) {
        return;
    }
    // One walk of the content folder for every skin, not one per skin.
    const std::vector<std::string> templatePaths = engine::AssetDatabase::ListFiles("", TemplateEnding);
    for (Collectible* collectible : collection->Collectibles()) {
        if (collectible != nullptr) {
            Generate(*collectible, templatePaths);
        }
    }
}

void CollectionPreviewGenerator::Generate(Collectible& collectible) {
    // Walks the content folder on each call; for several skins, list the paths once and use the
    // overload that takes them.
    Generate(collectible, engine::AssetDatabase::ListFiles("", TemplateEnding));
}

void CollectionPreviewGenerator::Generate(Collectible& collectible, const std::vector<std::string>& templatePaths) {
    // A failed photograph returns null and leaves the current preview in place.
    if (std::shared_ptr<engine::Sprite> sprite = Photograph(collectible, templatePaths)) {
        collectible.SetPreview(std::move(sprite));
    }
}

std::shared_ptr<engine::Sprite> CollectionPreviewGenerator::Photograph(const Collectible& collectible,
                                                                       const std::vector<std::string>& templatePaths) {
    engine::Camera* camera = renderCamera.Get();
    if (camera == nullptr || renderTexture == nullptr) {
        engine::Log::Error("CollectionPreviewGenerator on '" + GetGameObject().Path() +
                           "' has no renderCamera or render texture: the skins keep their drawn previews.");
        return nullptr;
    }
    engine::Template* source = FindTemplate(collectible, templatePaths);
    if (source == nullptr) {
        engine::Log::Warning("CollectionPreviewGenerator: no template named '" +
                             collectible.GetGameObject().GetName() +
                             "' carries that skin; it keeps its drawn preview.");
        return nullptr;
    }
    engine::GameObject* instance = nullptr;
    try {
        instance = &engine::Instantiate(*source, content.Get());
    } catch (const engine::ContentError& error) {
        engine::Log::Error(std::string("CollectionPreviewGenerator: ") + error.what());
        return nullptr;
    }
    // Rendered explicitly, because the pixels are read back in this same call and cannot wait for
    // the frame's normal drawing.
    camera->Render();
    engine::Image pixels;
    const bool read = engine::Renderer::Active().ReadPixels(renderTexture.get(), pixels);
    // Removed before the result is checked, so the failure path leaves no instance behind either.
    // It has to be gone at once: the next skin may be photographed under the same content within
    // the same call.
    engine::DestroyImmediate(*instance);
    if (!read) {
        engine::Log::Warning("CollectionPreviewGenerator: the render texture could not be read back; '" +
                             collectible.UniqueId() + "' keeps its drawn preview.");
        return nullptr;
    }
    // The read-back image has the render texture's size; its pixels move into the preview.
    std::shared_ptr<engine::Texture> texture = engine::Texture::FromImage(std::move(pixels));
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(texture, engine::Vector2(0.5f, 0.5f));
    sprite->name = collectible.UniqueId() + " preview";
    return sprite;
}

void CollectionPreviewGenerator::Hide() {
    GetGameObject().SetActive(false);
}

engine::Template* CollectionPreviewGenerator::FindTemplate(const Collectible& collectible) {
    return FindTemplate(collectible, engine::AssetDatabase::ListFiles("", TemplateEnding));
}

engine::Template* CollectionPreviewGenerator::FindTemplate(const Collectible& collectible,
                                                           const std::vector<std::string>& templatePaths) {
    const engine::GameObject& prototype = collectible.GetGameObject();
    for (const std::string& path : templatePaths) {
        // The name test is the cheap filter: only templates whose file is named like the skin's
        // object are loaded at all.
        if (FileStem(path) != prototype.GetName()) {
            continue;
        }
        try {
            auto* candidate = engine::AssetDatabase::Load<engine::Template>(path);
            // The name alone does not settle it, as files in different folders can share one. The
            // skin must sit on this very prototype object, compared by address, so a collectible
            // on an instantiated copy finds no template.
            if (candidate != nullptr && &candidate->Prototype() == &prototype) {
                return candidate;
            }
        } catch (const engine::ContentError& error) {
            // Another template of the same name that does not build is not this skin.
            engine::Log::Warning(error.what());
        }
    }
    return nullptr;
}

void CollectionPreviewGenerator::Reflect(engine::TypeBuilder<CollectionPreviewGenerator>& type) {
    type.Field("content", &CollectionPreviewGenerator::content)
        .Field("renderCamera", &CollectionPreviewGenerator::renderCamera)
        .Field("aspectRatio", &CollectionPreviewGenerator::aspectRatio)
        .Field("widthShare", &CollectionPreviewGenerator::widthShare);
}
