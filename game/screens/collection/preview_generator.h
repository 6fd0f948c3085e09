#pragma once
// Photographs each skin once per start of the game, when its preview is first shown (the shop's
// first opening, a reward), not all of them in the first frame: the skin template is instantiated
// under the stage's content, rendered by the stage's camera into a texture of widthShare of the screen's
// width by width / aspectRatio, read back into a sprite that becomes the skin's run-time preview, and
// destroyed at once. The stage is hidden at start and active only while it photographs, so it never
// shows in a frame. Until then, or when a photograph cannot be taken, each skin shows the preview
// configured on its template.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
struct Sprite;
class Camera;
class RenderTexture;
class Template;
}  // namespace engine

class Collectible;

class CollectionPreviewGenerator : public engine::Component {
    ENGINE_COMPONENT(CollectionPreviewGenerator)
public:
    // Where each skin stands for its photograph.
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Camera> renderCamera;
    // Width divided by height of the previews.
    float aspectRatio = 1.5f;
    // The photographs' width as a share of the screen's (0 to 1): as wide as the widest place that
    // shows them needs, not the whole screen, so an opened shop keeps less in memory.
    float widthShare = 1.0f;

    void Start() override;

    // Makes the render texture (with a depth buffer) the camera's target.
    void InitializeRendering();
    // Every skin of the collection at once, in order, all types included.
    void Generate();
    void Generate(Collectible& collectible);
    void Generate(Collectible& collectible, const std::vector<std::string>& templatePaths);
    // Every skin of the collection photographed when its preview is first read.
    void GenerateOnFirstUse();
    void Hide();

    [[nodiscard]] const std::shared_ptr<engine::RenderTexture>& RenderTexture() const {
        return renderTexture;
    }

    // The template whose prototype carries this skin: the one named like it, as the collection
    // lists its templates by content path. Null when there is none.
    [[nodiscard]] static engine::Template* FindTemplate(const Collectible& collectible);
    // The same among these content paths of templates, listed once for many skins.
    [[nodiscard]] static engine::Template* FindTemplate(const Collectible& collectible,
                                                        const std::vector<std::string>& templatePaths);

private:
    // The photograph as a sprite, or null when it cannot be taken (the reason is logged).
    std::shared_ptr<engine::Sprite> Photograph(const Collectible& collectible,
                                               const std::vector<std::string>& templatePaths);

    std::shared_ptr<engine::RenderTexture> renderTexture;
    // The content's templates, listed on the first photograph and kept for the others.
    std::vector<std::string> templatePaths;
    bool templatesListed = false;
};
