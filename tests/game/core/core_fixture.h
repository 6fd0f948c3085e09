#pragma once
// A fresh in-memory preference store, an idle bus without listeners and savable sets loaded anew,
// before and after each test: the class-wide state of the core outlives a test by design.

#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "game/core/event.h"
#include "game/core/savable_set.h"

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        engine::PreferenceStore::OpenInMemory();
        Cindrel::ResetEventBusForTests();
        GameState::ResetForTests();
        GameSettings::ResetForTests();
    }
};
