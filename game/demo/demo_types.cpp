#include "game/demo/demo_types.h"

// GCC 12 reports a false out-of-bounds copy in the asset field codec's type name when it inlines it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#include "engine/scene/reflect.h"
#pragma GCC diagnostic pop
#include "game/demo/crowd_test_driver.h"
#include "game/demo/gallery_driver.h"

void CrowdTestDriver::Reflect(engine::TypeBuilder<CrowdTestDriver>& type) {
    type.Field("startDelay", &CrowdTestDriver::startDelay);
}

void RegisterDemoTypes() {
    engine::RegisterType<GalleryDriver>();
    engine::RegisterType<CrowdTestDriver>();
}
