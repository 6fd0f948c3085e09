/*
 * Tracks whether a run is on and how many gates it has passed, driven by the bus events
 * LevelStarted and LevelFinished and the hub's GatesPassed.
 */
#include "game/flow/game.h"

#include <stdexcept>

#include "engine/scene/reflection.h"
#include "game/flow/events.h"

void Game::Awake() {
    Events* hub = Events::Instance();
    if (hub == nullptr) {
        throw std::logic_error(
            "Game needs the Events hub when it is created: list Events before Game in the scene.");
    }
    // Both are reflected fields, so any loaded value is replaced before the first event.
    passedGatesCount = 0;
    state = State::InMenu;
    Keep(LevelStarted::Subscribe<&Game::OnLevelStarted>(this));
    Keep(LevelFinished::Subscribe<&Game::OnLevelFinished>(this));
    Keep(hub->GatesPassed.Subscribe<&Game::OnGatesPassed>(this));
}

void Game::OnLevelStarted() {
    state = State::GameIsRunning;
    // With 5 gates passed, a start after a revive keeps 5 and clears the flag; the next plain
    // start counts from 0.
    if (!isRevive) {
        passedGatesCount = 0;
    }
    isRevive = false;
}

void Game::OnLevelFinished() {
    state = State::InMenu;
}

void Game::OnGatesPassed() {
    passedGatesCount += 1;
}

void Game::Reflect(engine::TypeBuilder<Game>& type) {
    type.Field("state", &Game::state)
        .Field("canvas", &Game::canvas)
        .Field("healthSlider", &Game::healthSlider)
        .Field("revivePosition", &Game::revivePosition)
        .Field("isRevive", &Game::isRevive)
        .Field("passedGatesCount", &Game::passedGatesCount);
}
