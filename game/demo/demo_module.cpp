/*
 * Registers both demo driver classes with the engine's type registry in one call.
 */
#include "game/demo/demo_module.h"

#include "engine/scene/reflection.h"
#include "game/demo/crowd_test_driver.h"
#include "game/demo/gallery_driver.h"

void RegisterDemoTypes() {
    engine::RegisterType<GalleryDriver>();
    engine::RegisterType<CrowdTestDriver>();
}
