/*
 * Sorts what enters a fan: a man of the crowd is thrown and the handler returns, while the giant
 * counts only at its first leg contact. For the giant the hub event goes out first at any size;
 * then the size decides on praise with a delayed success or, in the updraft, a delayed failure.
 * The rotor works independently of both fans.
 */
#include "game/gameplay/obstacles/air_fans.h"

#include "engine/scene/reflection.h"
#include "engine/scene/transform.h"
#include "game/flow/events.h"
#include "game/gameplay/crowd/player_navigation.h"
#include "game/gameplay/obstacles/praise_moments.h"

void AirFan::OnTriggerEnter(engine::Collider& other) {
    // Men are blown away at every entry, whatever the giant did.
    if (PlayerNavigation* man = ManEntering(other)) {
        man->Air();
        return;
    }
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->AirFun();
    }
    // A small giant is blown off the track by the push; the fan itself reports no failure.
    if (GiantScale() != Scale::Small) {
        PraiseMoments::ReportSizeTestPassed();
        // The praise is reported at once, the success only 2.2 s later.
        Invoke<&ObstacleTrigger::RaiseSuccess>(2.2f);
    }
}

void AirFanTop::OnTriggerEnter(engine::Collider& other) {
    if (PlayerNavigation* man = ManEntering(other)) {
        man->AirTop();
        return;
    }
    if (!FirstLegContact(isTriggerEnter, other)) {
        return;
    }
    if (Events* hub = Events::Instance()) {
        hub->AirFunTop();
    }
    if (GiantScale() != Scale::Big) {
        PraiseMoments::ReportSizeTestPassed();
        Invoke<&ObstacleTrigger::RaiseSuccess>(4.0f);
    } else {
        // A big giant gets the updraft event too and fails 2 s later, where a passing one waits 4
        // s for its success.
        Invoke<&ObstacleTrigger::RaiseLevelFailed>(2.0f);
    }
}

void AirRotor::Update() {
    engine::Transform& self = GetTransform();
    // Turning about its own right axis leaves that axis in place, so the spin does not wobble. At
    // 60 frames a second this makes 600 degrees per second.
    self.Rotate(self.Right(), 10.0f, engine::Space::World);
}

void AirFan::Reflect(engine::TypeBuilder<AirFan>& type) {
    type.Field("isTriggerEnter", &AirFan::isTriggerEnter);
}

void AirFanTop::Reflect(engine::TypeBuilder<AirFanTop>& type) {
    type.Field("isTriggerEnter", &AirFanTop::isTriggerEnter);
}

void AirRotor::Reflect(engine::TypeBuilder<AirRotor>& type) {
    (void)type;
}
