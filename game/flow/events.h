#pragma once
// The hub of in-level gameplay signals, one per scene and created before every component that
// uses it. A signal calls its subscribers at once on the raiser's stack; it is not a bus event, so
// analytics never sees it.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "game/core/events/scale.h"
#include "game/core/signal.h"

class CustomLevel;

class Events : public engine::Component {
    ENGINE_COMPONENT(Events)
public:
    // The hub of the running scene: the last one created, null once it is destroyed.
    [[nodiscard]] static Events* Instance() { return instance.Get(); }

    void Awake() override { instance = this; }

    // The giant's size, class-wide: the HUD and the size gates set it, every size test reads it
    // (as PlayerController::scale).
    static inline Scale GiantScale = Scale::Average;

    Cindrel::Signal<> LevelFailed;
    Cindrel::Signal<> LevelWin;
    Cindrel::Signal<> CameraWin;
    Cindrel::Signal<CustomLevel*> LevelSpawned;
    Cindrel::Signal<> Big;
    Cindrel::Signal<> Small;
    // Back to the average size (an average gate).
    Cindrel::Signal<> Average;
    Cindrel::Signal<> GatesPassed;
    Cindrel::Signal<> Success;
    Cindrel::Signal<> WallHitting;
    Cindrel::Signal<> MouseHole;
    Cindrel::Signal<> BridgeDestroyed;
    Cindrel::Signal<> CameraStop;
    Cindrel::Signal<> AirFun;
    Cindrel::Signal<> AirFunTop;
    Cindrel::Signal<> Climbing;
    Cindrel::Signal<> EndClimbing;
    Cindrel::Signal<> SpeedIncreased;
    Cindrel::Signal<Scale> Intoxicated;
    Cindrel::Signal<> PeopleStepped;
    Cindrel::Signal<> SwipeUp;
    Cindrel::Signal<engine::GameObject*> ManAddedToCrowd;
    Cindrel::Signal<engine::GameObject*> ManDestroyed;
    Cindrel::Signal<int> PeopleCountChanged;
    // The squad's (or the giant's) object and the target's transform.
    Cindrel::Signal<engine::GameObject*, engine::Transform*> BattleStarted;
    Cindrel::Signal<engine::GameObject*, engine::Transform*> BattleEnded;
    Cindrel::Signal<engine::GameObject*, engine::Transform*> BattleMeleeStarted;
    Cindrel::Signal<engine::GameObject*, engine::Transform*> BattleMeleeEnded;
    Cindrel::Signal<> RagdollEnable;
    Cindrel::Signal<> SquadConnected;

private:
    static inline engine::Ref<Events> instance;
};
