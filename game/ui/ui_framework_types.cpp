/*
 * Registers the shared UI classes in one call, among them Panel, Counter and ProgressBar, which
 * the screen classes name as their bases.
 */
#include "game/ui/ui_framework_types.h"

#include "engine/scene/reflect.h"
#include "game/ui/counter.h"
#include "game/ui/gallery_driver.h"
#include "game/ui/panel.h"
#include "game/ui/progress_bar.h"
#include "game/ui/safe_area.h"
#include "game/ui/screen_ratio_scaler.h"

void RegisterUiFrameworkTypes() {
    engine::RegisterType<Panel>();
    engine::RegisterType<Counter>();
    engine::RegisterType<ProgressBar>();
    engine::RegisterType<AspectRatioScaler>();
    engine::RegisterType<SafeArea>();
    engine::RegisterType<GalleryDriver>();
}
