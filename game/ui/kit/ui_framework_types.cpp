/*
 * Registers the kit's panel, counter, progress bar and two screen-fitting components with the
 * engine, in one call that takes nothing and returns nothing.
 */
#include "game/ui/kit/ui_framework_types.h"

#include "engine/scene/reflect.h"
#include "game/ui/kit/counter.h"
#include "game/ui/kit/panel.h"
#include "game/ui/kit/progress_bar.h"
#include "game/ui/kit/safe_area.h"
#include "game/ui/kit/screen_ratio_scaler.h"

void RegisterUiFrameworkTypes() {
    engine::RegisterType<Panel>();
    engine::RegisterType<Counter>();
    engine::RegisterType<ProgressBar>();
    engine::RegisterType<AspectRatioScaler>();
    engine::RegisterType<SafeArea>();
}
