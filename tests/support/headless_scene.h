#pragma once
// A headless scene fixture: deterministic time, a fresh scene and engine state per test, and
// helpers that advance whole frames or exact fixed steps. Failures inside hooks reach the test.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/frame.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace testing_support {

// Resets every piece of process-wide engine state and makes an empty active scene.
void ResetEngine();

class HeadlessScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene& GetScene() { return engine::SceneManager::Active(); }
    engine::GameObject& Create(std::string name = "Object", engine::Transform* parent = nullptr) {
        return GetScene().CreateGameObject(std::move(name), parent);
    }
    // Runs frames of the given length (1/60 s by default).
    void Frames(int count, float delta = 1.0f / 60.0f);
    // Runs frames until at least the given game seconds have passed.
    void Seconds(float seconds, float delta = 1.0f / 60.0f);
    // Runs frames of exactly one fixed step each.
    void FixedSteps(int count);
};

}  // namespace testing_support
