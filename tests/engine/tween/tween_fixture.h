#pragma once
// Tweens driven by hand: each test starts and ends with no tween alive, and failures inside
// callbacks reach the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/callback_guard.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace tween_test {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::CallbackGuard::SetStrict(true);
        engine::TweenManager::KillAll();
    }
    void TearDown() override {
        engine::TweenManager::KillAll();
        engine::CallbackGuard::SetStrict(false);
    }

    // Advances scaled and real time alike.
    static void Step(float delta) { engine::TweenManager::Update(delta, delta); }
    static void Steps(int count, float delta) {
        for (int i = 0; i < count; ++i) {
            Step(delta);
        }
    }

    // A float tween that writes into a field, linear so that values read as times.
    engine::TweenHandle Linear(float& value, float end, float duration) {
        float* v = &value;
        return engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }

    // Records what happened, in order.
    std::function<void()> Note(std::string what) {
        return [this, what = std::move(what)] { events.push_back(what); };
    }

    std::vector<std::string> events;
};

}  // namespace tween_test
