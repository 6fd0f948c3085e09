/*
 * Connects the UI to the engine by making its classes known to reflection, its file extensions to
 * the asset database and its per-frame work to the frame loop. Registration itself draws and
 * processes nothing; the lambdas given to Frame and StateReset run later, when those call them. In
 * a frame, events are processed first, then UiRenderer fills a sprite batch that the active
 * renderer draws.
 */
#include "engine/ui/ui_module.h"

#include "engine/core/state_reset.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_renderer.h"

namespace engine {

// After the cameras of the render phase: the UI draws over the 3D scene.
constexpr int UiDrawOrder = 1000;

void RegisterUiTypes() {
    RegisterType<ui::RectTransform>();
    RegisterType<ui::Canvas>();
    RegisterType<ui::CanvasScaler>();
    RegisterType<ui::CanvasGroup>();
    RegisterType<ui::Graphic>();
    RegisterType<ui::Image>();
    RegisterType<ui::Text>();
    RegisterType<ui::Mask>();
    RegisterType<ui::Selectable>();
    RegisterType<ui::Button>();
    RegisterType<ui::Toggle>();
    RegisterType<ui::ToggleGroup>();
    RegisterType<ui::Slider>();
    RegisterType<ui::ScrollView>();
    RegisterType<ui::Shadow>();
    RegisterType<ui::SpriteAsset>();
    RegisterType<ui::FontAsset>();
    // A function-local static is initialized on the first call only, so calling again adds no
    // second loader for an extension. The bool exists just to give the static a value.
    static const bool loadersAdded = [] {
        AssetDatabase::RegisterLoader(typeid(ui::SpriteAsset), ".png", ui::SpriteAsset::LoadImageFile);
        AssetDatabase::RegisterLoader(typeid(ui::FontAsset), ".ttf", ui::FontAsset::LoadFontFile);
        AssetDatabase::RegisterLoader(typeid(ui::FontAsset), ".otf", ui::FontAsset::LoadFontFile);
        return true;
    }();
    (void)loadersAdded;
    Frame::AddSystem(FramePhase::BeforeUpdate, "ui events", [] { ui::EventSystem::Process(); });
    Frame::AddSystem(
        FramePhase::Render, "ui draw",
        [] {
            Renderer& renderer = Renderer::Active();
            // Leaving before BuildFrame spares a null renderer the cost of walking the canvases.
            if (renderer.IsNull()) {
                return;
            }
            // Static, so one batch object serves every frame; BuildFrame begins it afresh each
            // time.
            static SpriteBatch batch;
            ui::UiRenderer::BuildFrame(batch);
            if (!batch.Empty()) {
                renderer.DrawSprites(batch);
            }
        },
        UiDrawOrder);
    StateReset::Add("ui", [] { ui::EventSystem::Reset(); });
}

}  // namespace engine
