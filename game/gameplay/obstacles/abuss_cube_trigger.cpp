/*
 * Tests the giant at the first leg contact: a big one is reported as passing and starts the slide,
 * any other size goes to HitAndFail. The slide is a coroutine that moves the block forward and
 * then down.
 */
#include "game/gameplay/obstacles/abuss_cube_trigger.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/gameplay/obstacles/praise_moments.h"

void AbussCubetrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (GiantScale() == Scale::Big) {
        PraiseMoments::ReportSizeTestPassed();
        StartCoroutine(Slide());
    } else {
        HitAndFail();
    }
}

engine::Routine AbussCubetrigger::Slide() {
    engine::Transform* block = cobe.Get();
    if (block == nullptr) {
        co_return;
    }
    // The forward move takes 1.0 s but the wait only 0.9 s, so the drop begins during the last
    // tenth.
    engine::DOMoveZ(*block, block->Position().z + 23.0f, 1.0f);
    co_await engine::WaitForSeconds(0.9f);
    // Fetched again because the block may be gone after the wait.
    if (block = cobe.Get(); block != nullptr) {
        engine::DOMoveY(*block, block->Position().y - 11.0f, 0.5f);
    }
}

void AbussCubetrigger::Reflect(engine::TypeBuilder<AbussCubetrigger>& type) {
    type.Field("cobe", &AbussCubetrigger::cobe).Field("isTriggerEnter", &AbussCubetrigger::isTriggerEnter);
}
