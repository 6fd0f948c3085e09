/*
 * Checks which models end up in GiantScaler's big and small slots, and that a piece attached to a
 * skin follows its bone. PlayerChanger reads the saved ids when it starts and reacts to the shop
 * events afterwards; it matches an id against the names of its candidates and writes the match
 * into the slot of that form. The scaler uses the slot at its next swap, so a choice made while a
 * form is on screen shows later. The attachment tests build a figure of their own and compare the
 * piece's local pose after a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/gameplay/giant/bone_attachment.h"
#include "game/gameplay/giant/giant_scaler.h"
#include "game/gameplay/giant/player_changer.h"
#include "game/gameplay/giant/shop_skin_events.h"
#include "tests/game/gameplay/giant_fixture.h"

namespace {

// A body with the default models in the scaler's slots and three candidates per form, all hidden.
class SkinTest : public GiantScene {
protected:
    // The changer is left out here, so that a test can save its ids before adding it.
    void SetUp() override {
        GiantScene::SetUp();
        root = &Create("Giant");
        engine::GameObject& body = Create("Body", &root->GetTransform());
        scaler = body.AddComponent<GiantScaler>();
        scaler->medium = &Create("Medium", &body.GetTransform());
        // The order matters: index 0 is the default that goes into the scaler's slot, and the
        // tests address the other candidates as 1 and 2.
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
        // The fields are filled before the frame that starts the component. The defaults are in
        // the lists too, so a saved default id is found like any other.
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
        {"BigUnknown", "SmallWizard", 0, 2},  // an unknown id keeps the template's model
        {"", "SmallDefault(Clone)", 0, 0},    // ids are exact names
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.big) + " / " + c.small);
        // The cases share one scaler, so the slots go back to the defaults first. Otherwise the
        // BigUnknown case would still find BigKing, index 2, from the case before it instead of
        // index 0.
        scaler->big = bigs[0];
        scaler->small = smalls[0];
        Save(c.big, c.small);
        PlayerChanger& changer = AddChanger();
        // The id is kept as saved, even when no candidate has that name.
        EXPECT_EQ(changer.playerskeenId, c.big);
        EXPECT_EQ(scaler->big.Get(), bigs[static_cast<size_t>(c.bigIndex)]);
        EXPECT_EQ(scaler->small.Get(), smalls[static_cast<size_t>(c.smallIndex)]);
        // Removed at once, so that the next case has a single changer on the root.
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
    // A miss leaves the slot as it is: BigViking stays, with no return to BigDefault.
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

    // The detour over small is needed because asking for the size already shown starts no swap.
    // The models on screen are BigDefault, then SmallDefault, then BigKing.
    hub->Small();
    FixedSteps(21);
    hub->Big();
    FixedSteps(21);
    EXPECT_TRUE(bigs[2]->ActiveSelf());
    // BigDefault was on screen when its slot was overwritten, so hiding it must not depend on the
    // slot still naming it.
    for (engine::GameObject* other : {bigs[0], bigs[1], smalls[0], scaler->medium.Get()}) {
        EXPECT_FALSE(other->ActiveSelf()) << other->GetName();
    }
}

class BoneAttachmentTest : public GiantScene {};

TEST_F(BoneAttachmentTest, APieceOfASkinFollowsItsBoneAsTheFigureIsPosed) {
    engine::GameObject& figure = Create("Figure");
    auto* skin = figure.AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetFigure(engine::HumanoidFigure::Giant);
    engine::GameObject& hat = Create("Hat", &figure.GetTransform());
    // Inactive while its position and bone are set, so that the attachment wakes with both.
    hat.SetActive(false);
    hat.GetTransform().SetLocalPosition(Vector3(0.0f, 2.3f, 0.0f));
    hat.AddComponent<BoneAttachment>()->bone = "Spine";
    hat.SetActive(true);

    Frames(1);
    // In the rest pose the piece keeps the place it was given.
    ExpectNear(hat.GetTransform().LocalPosition(), Vector3(0.0f, 2.3f, 0.0f));

    // The spine bends forward by a right angle about its joint at the top of the pelvis.
    const int spine = skin->GetSkeleton().Find("Spine");
    // Rest height of the spine joint, the pivot of the bend. Reading it from the skeleton avoids a
    // fixed number for the figure's proportions.
    const float joint = skin->GetSkeleton().bones[static_cast<size_t>(spine)].restPosition.y;
    skin->SetBoneRotation(spine, engine::math::Euler(Vector3(90.0f, 0.0f, 0.0f)));
    Frames(1);
    // The piece sits 2.3 - joint above the pivot. A turn of 90 degrees about x carries +y to +z,
    // so this offset now points forward and the height drops to that of the joint.
    ExpectNear(hat.GetTransform().LocalPosition(), Vector3(0.0f, joint, 2.3f - joint), 1e-3f);
    // The piece has to turn with the bone as well as move, so its up axis ends up pointing
    // forward.
    const Vector3 up = hat.GetTransform().LocalRotation() * Vector3(0.0f, 1.0f, 0.0f);
    ExpectNear(up, Vector3(0.0f, 0.0f, 1.0f), 1e-3f);
}

TEST_F(BoneAttachmentTest, APieceWithoutAFigureSaysWhatItNeedsAndStaysPut) {
    // Capturing starts before the attachment is added, so its error is caught whenever it is
    // logged.
    engine::LogCapture log;
    engine::GameObject& plain = Create("Plain");
    engine::GameObject& hat = Create("Hat", &plain.GetTransform());
    hat.GetTransform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    hat.AddComponent<BoneAttachment>();
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SkinnedMeshRenderer"));
    ExpectNear(hat.GetTransform().LocalPosition(), Vector3(0.0f, 1.0f, 0.0f));
}

}  // namespace
