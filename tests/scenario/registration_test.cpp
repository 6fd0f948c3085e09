#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_module.h"
#include "engine/scene/registry.h"
#include "game/game_module.h"

namespace {

// What the executable checks before it starts, over every class the shipped game links.
TEST(RegistrationTest, EveryComponentAndAssetClassOfTheGameIsRegistered) {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    EXPECT_EQ(engine::TypeRegistry::Get().Unregistered(), std::vector<std::string>{});
}

}  // namespace
