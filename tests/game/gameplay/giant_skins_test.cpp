#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/transform.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/gameplay/giant/giant_scaler.h"
#include "game/gameplay/giant/player_changer.h"
#include "game/gameplay/giant/shop_skin_events.h"
#include "tests/game/gameplay/giant_fixture.h"

namespace {

// A body with the default models in the scaler's slots and three candidates per form, all hidden.
class SkinTest : public GiantScene {
protected:
    void SetUp() override {
        GiantScene::SetUp();
        root = &Create("Giant");
        engine::GameObject& body = Create("Body", &root->GetTransform());
        scaler = body.AddComponent<GiantScaler>();
        scaler->medium = &Create("Medium", &body.GetTransform());
        for (const char* name : {"BigDefault", "BigViking", "BigKing"}) {
            bigs.push_back(&Hidden(name, body));
        }
        for (const char* name : {"SmallDefault", "SmallHelmet", "SmallWizard"}) {
            smalls.push_back(&Hidden(name, body));
        }
        scaler->big = bigs[0];
        scaler->small = smalls[0];
    }

    engine::GameObject& Hidden(const char* name, engine::GameObject& body) {
        engine::GameObject& model = Create(name, &body.GetTransform());
        model.SetActive(false);
        return model;
    }

    // The changer as the template configures it, started by a frame.
    PlayerChanger& AddChanger() {
        PlayerChanger* changer = root->AddComponent<PlayerChanger>();
        changer->scaler = scaler;
        changer->bigPlayers.assign(bigs.begin(), bigs.end());
        changer->smallPlayers.assign(smalls.begin(), smalls.end());
        Frames(1);
        return *changer;
    }

    static void Save(const std::string& big, const std::string& small) {
        GameState::Default().Get<PlayerSkeenSavable>()->SetValue(big);
        GameState::Default().Get<SmallSkeenSavable>()->SetValue(small);
    }

    engine::GameObject* root = nullptr;
    GiantScaler* scaler = nullptr;
    std::vector<engine::GameObject*> bigs;
    std::vector<engine::GameObject*> smalls;
};

TEST_F(SkinTest, TheSavedSkinsPickTheModelsAtStart) {
    struct Case {
        const char* big;
        const char* small;
        int bigIndex;
        int smallIndex;
    };
    const std::vector<Case> cases = {
        {"BigDefault", "SmallDefault", 0, 0},
        {"BigKing", "SmallHelmet", 2, 1},
        {"BigUnknown", "SmallWizard", 0, 2},   // an unknown id keeps the template's model
        {"", "SmallDefault(Clone)", 0, 0},     // ids are exact names
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.big) + " / " + c.small);
        scaler->big = bigs[0];
        scaler->small = smalls[0];
        Save(c.big, c.small);
        PlayerChanger& changer = AddChanger();
        EXPECT_EQ(changer.playerskeenId, c.big);
        EXPECT_EQ(scaler->big.Get(), bigs[static_cast<size_t>(c.bigIndex)]);
        EXPECT_EQ(scaler->small.Get(), smalls[static_cast<size_t>(c.smallIndex)]);
        GetScene().DestroyImmediate(changer);
    }
}

TEST_F(SkinTest, AShopChoiceReplacesTheModelOfItsFormOnly) {
    AddChanger();
    ShopBigChanged::Raise("BigViking");
    EXPECT_EQ(scaler->big.Get(), bigs[1]);
    EXPECT_EQ(scaler->small.Get(), smalls[0]);
    ShopSmallChanged::Raise("SmallWizard");
    EXPECT_EQ(scaler->small.Get(), smalls[2]);
    ShopSmallChanged::Raise("BigKing");
    EXPECT_EQ(scaler->small.Get(), smalls[2]) << "a big skin is no candidate of the small form";
    ShopBigChanged::Raise("NoSuchSkin");
    EXPECT_EQ(scaler->big.Get(), bigs[1]);
}

TEST_F(SkinTest, AChoiceShowsFromTheNextSwapOn) {
    AddChanger();
    hub->Big();
    FixedSteps(21);
    ASSERT_TRUE(bigs[0]->ActiveSelf());
    ShopBigChanged::Raise("BigKing");
    EXPECT_TRUE(bigs[0]->ActiveSelf()) << "the model on screen stays until the next change";
    EXPECT_FALSE(bigs[2]->ActiveSelf());

    hub->Small();
    FixedSteps(21);
    hub->Big();
    FixedSteps(21);
    EXPECT_TRUE(bigs[2]->ActiveSelf());
    for (engine::GameObject* other : {bigs[0], bigs[1], smalls[0], scaler->medium.Get()}) {
        EXPECT_FALSE(other->ActiveSelf()) << other->GetName();
    }
}

}  // namespace
