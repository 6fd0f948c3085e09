#pragma once
// The size gates across the track: the first time the giant's legs enter one, it sets the size,
// switches its trigger object off, stores its revive point and announces the size and the gate.
// The average gate is the only way back to the size the giant starts with: no button gives it.
// Gates marks a gate for level content and does nothing itself.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/scale.h"

namespace engine {
class Collider;
}

class SizeGate : public engine::Component {
public:
    // Set at the first use; a gate acts once.
    bool isDestroy = false;
    // Where a revived giant restarts.
    engine::Ref<engine::Transform> revivePosition;
    // Switched off when the gate is used.
    engine::Ref<engine::GameObject> trigger;

    void OnTriggerEnter(engine::Collider& other) override;

    // What a leg entering the gate does; false when the gate had been used already.
    bool Pass();

protected:
    explicit SizeGate(Scale size) : size(size) {}

private:
    Scale size;
};

class Bigx2 : public SizeGate {
    ENGINE_COMPONENT(Bigx2)
public:
    Bigx2() : SizeGate(Scale::Big) {}
};

class Smallx2 : public SizeGate {
    ENGINE_COMPONENT(Smallx2)
public:
    Smallx2() : SizeGate(Scale::Small) {}
};

class AverageGate : public SizeGate {
    ENGINE_COMPONENT(AverageGate)
public:
    AverageGate() : SizeGate(Scale::Average) {}
};

class Gates : public engine::Component {
    ENGINE_COMPONENT(Gates)
};
