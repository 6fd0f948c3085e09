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

// Every delivered T, in order, while it lives.
template <class T>
class Recorder {
public:
    Recorder() { T::AddListener(*this); }
    ~Recorder() { T::RemoveListener(*this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void operator()(const T& event) { events.push_back(event.Shared()); }
    [[nodiscard]] size_t Count() const { return events.size(); }
    [[nodiscard]] const T& Last() const { return *events.back(); }

    std::vector<std::shared_ptr<const T>> events;
};
