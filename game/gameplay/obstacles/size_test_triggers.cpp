/*
 * Compares the giant's size with what each obstacle lets through, once FirstLegContact has
 * accepted the contact with the obstacle's own isTriggerEnter flag. A pass is reported to
 * PraiseMoments at once, since the praise depends on the moment of contact, and for most obstacles
 * RaiseSuccess then follows through Invoke. A wrong size ends in HitAndFail or in signals raised
 * straight on the hub. The size is read at the contact, so a later change does not alter the
 * answer.
 */
#include "game/gameplay/obstacles/size_test_triggers.h"

#include "engine/scene/reflection.h"
#include "game/flow/events.h"
#include "game/gameplay/obstacles/praise_moments.h"

void WallForwardTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (GiantScale() != Scale::Big) {
        HitAndFail();
        return;
    }
    // The praise is reported before Climbing is raised, so its position is taken before any
    // listener reacts to the climb.
    PraiseMoments::ReportSizeTestPassed();
    if (Events* hub = Events::Instance()) {
        hub->Climbing();
    }
    Invoke<&ObstacleTrigger::RaiseSuccess>(1.0f);
}

void GateBigTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (GiantScale() == Scale::Big) {
        PraiseMoments::ReportSizeTestPassed();
        Invoke<&ObstacleTrigger::RaiseSuccess>(1.0f);
    } else {
        HitAndFail();
    }
}

void GateSmallTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (GiantScale() == Scale::Small) {
        PraiseMoments::ReportSizeTestPassed();
        Invoke<&ObstacleTrigger::RaiseSuccess>(1.0f);
    } else {
        HitAndFail();
    }
}

void GateAverageTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (GiantScale() == Scale::Average) {
        PraiseMoments::ReportSizeTestPassed();
        Invoke<&ObstacleTrigger::RaiseSuccess>(1.0f);
    } else {
        HitAndFail();
    }
}

void WallsLeftRight::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    // Small and average both pass, so the test excludes one size instead of naming one.
    if (GiantScale() != Scale::Big) {
        PraiseMoments::ReportSizeTestPassed();
        Invoke<&ObstacleTrigger::RaiseSuccess>(1.0f);
        return;
    }
    Events* hub = Events::Instance();
    // This failure raises MouseHole before LevelFailed in place of calling HitAndFail. The hub is
    // checked twice so that the wall-hit feedback between the two signals plays even without a
    // hub.
    if (hub != nullptr) {
        hub->MouseHole();
    }
    PlayFeedback(FeedbackEventData::FeedbackEventType::WallHit);
    if (hub != nullptr) {
        hub->LevelFailed();
    }
}

void MouseHoleCollider::OnTriggerEnter(engine::Collider& other) {
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    // A pass here earns praise at most: no RaiseSuccess is scheduled, unlike at the other
    // obstacles of this group.
    if (GiantScale() != Scale::Small) {
        PraiseMoments::ReportSizeTestPassed();
        return;
    }
    if (Events* hub = Events::Instance()) {
        // The same signal as between the two walls, so listeners cannot tell the two failures
        // apart by it.
        hub->MouseHole();
        hub->LevelFailed();
    }
}

void WallForwardTrigger::Reflect(engine::TypeBuilder<WallForwardTrigger>& type) {
    type.Field("isTriggerEnter", &WallForwardTrigger::isTriggerEnter);
}

void GateBigTrigger::Reflect(engine::TypeBuilder<GateBigTrigger>& type) {
    type.Field("isTriggerEnter", &GateBigTrigger::isTriggerEnter);
}

void GateSmallTrigger::Reflect(engine::TypeBuilder<GateSmallTrigger>& type) {
    type.Field("isTriggerEnter", &GateSmallTrigger::isTriggerEnter);
}

void GateAverageTrigger::Reflect(engine::TypeBuilder<GateAverageTrigger>& type) {
    type.Field("isTriggerEnter", &GateAverageTrigger::isTriggerEnter);
}

void WallsLeftRight::Reflect(engine::TypeBuilder<WallsLeftRight>& type) {
    type.Field("isTriggerEnter", &WallsLeftRight::isTriggerEnter);
}

void MouseHoleCollider::Reflect(engine::TypeBuilder<MouseHoleCollider>& type) {
    type.Field("isTriggerEnter", &MouseHoleCollider::isTriggerEnter);
}
