// bench-libraries: engine_ui test_support
// Costs of the UI per frame on a screen of a few hundred elements (ten panels of buttons with
// labels, icons and a slider): laying the canvases out, one ray cast of the pointer, and turning
// the canvases into sprite-batch data.

#include <benchmark/benchmark.h>

#include "engine/core/state_reset.h"
#include "engine/platform/screen.h"
#include "engine/render/sprites/sprite_batch.h"
#include "engine/render/text/font.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_module.h"

namespace {

using engine::Vector2;
namespace ui = engine::ui;

// Makes a child UI object with a fixed size and position. The cast is to a reference, so an object
// without a RectTransform would throw std::bad_cast instead of handing back null.
ui::RectTransform& Add(engine::Transform& parent, Vector2 position, Vector2 size, const char* name) {
    auto& rect = dynamic_cast<ui::RectTransform&>(ui::CreateUiObject(name, &parent).GetTransform());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Returns the number of graphics.
int BuildScreen(int panels, bool withText) {
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count, and once more per argument set, so each build starts from a fresh scene
    // instead of piling panels onto the last one.
    engine::SceneManager::Reset("Bench");
    engine::StateReset::RunAll();
    engine::RegisterSceneTypes();
    engine::RegisterUiTypes();
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject& root = ui::CreateUiObject("Canvas");
    root.AddComponent<ui::CanvasScaler>();
    root.AddComponent<ui::Canvas>();
    int graphics = 0;
    for (int p = 0; p < panels; ++p) {
        ui::RectTransform& panel = Add(root.GetTransform(), {0, 0}, {1000, 1800}, "Panel");
        panel.SetAnchors({0, 0}, {1, 1});
        panel.GetGameObject().AddComponent<ui::CanvasGroup>()->SetAlpha(0.9f);
        panel.GetGameObject().AddComponent<ui::Image>()->SetCornerRadius(36);
        ++graphics;
        for (int b = 0; b < 8; ++b) {
            // The eight buttons step down one axis by 180 units, from -700 for b = 0 to 560 for b
            // = 7. At 150 high that leaves 30 between neighbours, and the slider sits beyond them
            // at 800.
            ui::RectTransform& button =
                Add(panel, {0, -700.0f + 180.0f * static_cast<float>(b)}, {600, 150}, "Button");
            button.GetGameObject().AddComponent<ui::Image>()->SetCornerRadius(24);
            button.GetGameObject().AddComponent<ui::Button>();
            ui::RectTransform& icon = Add(button, {-220, 0}, {100, 100}, "Icon");
            icon.GetGameObject().AddComponent<ui::Image>();
            graphics += 2;
            if (withText) {
                ui::RectTransform& label = Add(button, {60, 0}, {400, 120}, "Label");
                label.GetGameObject().AddComponent<ui::Text>()->SetText("Button label");
                ++graphics;
            }
        }
        ui::RectTransform& track = Add(panel, {0, 800}, {800, 40}, "Slider");
        track.GetGameObject().AddComponent<ui::Image>();
        ui::RectTransform& fill = Add(track, {0, 0}, {0, 0}, "Fill");
        fill.GetGameObject().AddComponent<ui::Image>();
        auto* slider = track.GetGameObject().AddComponent<ui::Slider>();
        slider->SetFillRect(&fill);
        slider->SetValue(0.4f);
        // One panel adds 1 + 8 * 2 + 2 = 19 graphics, or 27 with labels; the Slider and Button
        // components are not counted.
        graphics += 2;
        // Only the last panel is shown, as on a real screen.
        panel.GetGameObject().SetActive(p == panels - 1);
    }
    return graphics;
}

// The screen is built outside the timed loop and not touched inside it, so this times repeated
// refreshes of an unchanged tree. BuildScreen contributes 20 objects for one panel and 191 for
// ten, the canvas included.
void BM_LayoutRefresh(benchmark::State& state) {
    BuildScreen(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        ui::Canvas::UpdateAllLayouts();
    }
    state.counters["elements"] = static_cast<double>(engine::SceneManager::Active().ObjectCount());
}
// With ten panels nine are inactive, so the gap between the two runs is what hidden panels cost.
BENCHMARK(BM_LayoutRefresh)->Arg(1)->Arg(10);

void BM_PointerRaycast(benchmark::State& state) {
    BuildScreen(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        // 540 is half the 1080 width that BuildScreen sets.
        benchmark::DoNotOptimize(ui::EventSystem::IsPointerOverUI({540.0f, 300.0f}));
    }
}
BENCHMARK(BM_PointerRaycast)->Arg(1)->Arg(10);

void BM_BuildSpriteBatch(benchmark::State& state) {
    // Without a default font the labels are left out and the benchmark still runs, so {1, 1} then
    // builds the same screen as {1, 0}.
    const bool withText = state.range(1) != 0 && engine::Font::Default() != nullptr;
    BuildScreen(static_cast<int>(state.range(0)), withText);
    engine::SpriteBatch batch;
    for (auto _ : state) {
        ui::UiRenderer::BuildFrame(batch);
        benchmark::DoNotOptimize(batch.QuadCount());
    }
    // Read after the loop, so both counters describe the batch as the last iteration left it.
    state.counters["quads"] = batch.QuadCount();
    state.counters["drawCalls"] = static_cast<double>(batch.DrawCalls().size());
}
// Each pair is panel count and labels: the first two differ by text alone, the last two by nine
// hidden panels.
BENCHMARK(BM_BuildSpriteBatch)->Args({1, 0})->Args({1, 1})->Args({10, 1});

}  // namespace

BENCHMARK_MAIN();
