#pragma once
// A headless scene with the collection, UI and render classes registered, an in-memory preference
// store, an idle bus and the savable sets loaded anew for every test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/preference_store.h"
#include "engine/render/render_module.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_module.h"
#include "game/collection/collectible.h"
#include "game/collection/collection_module.h"
#include "game/core/core_module.h"
#include "game/core/event.h"
#include "game/core/savable_set.h"
#include "tests/support/headless_scene.h"

namespace collection_testing {

class CollectionTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::RegisterUiTypes();
        engine::RegisterRenderTypes();
        RegisterCoreTypes();
        RegisterCollectionTypes();
        ResetState();
    }
    void TearDown() override {
        HeadlessScene::TearDown();
        ResetState();
    }

    static void ResetState() {
        engine::PreferenceStore::OpenInMemory();
        Cindrel::ResetEventBusForTests();
        GameState::ResetForTests();
        GameSettings::ResetForTests();
    }

    Collectible& MakeCollectible(const std::string& name, CollectibleType type) {
        Collectible* collectible = Create(name).AddComponent<Collectible>();
        collectible->type = type;
        return *collectible;
    }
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

    std::vector<std::shared_ptr<const T>> events;
};

}  // namespace collection_testing
