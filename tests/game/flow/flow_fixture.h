#pragma once
// A headless scene with a fresh in-memory preference store, the hub first and then Game, as
// every scene of the game lists them; and a recorder of bus events.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/state_reset.h"
#include "engine/platform/preference_store.h"
#include "game/core/core_module.h"
#include "game/flow/events.h"
#include "game/flow/flow_module.h"
#include "game/flow/game.h"
#include "tests/support/event_recorder.h"
#include "tests/support/headless_scene.h"

class FlowScene : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::PreferenceStore::OpenInMemory();
        RegisterCoreTypes();
        RegisterFlowTypes();
        engine::StateReset::RunAll();
        engine::GameObject& object = Create("Game");
        hub = object.AddComponent<Events>();
        game = object.AddComponent<Game>();
    }

    Events* hub = nullptr;
    Game* game = nullptr;
};

using testing_support::Recorder;
