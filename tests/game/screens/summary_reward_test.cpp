/*
 * Checks the reward panel and the two rewards it can offer, a skin or coins. Each test runs on a
 * content folder of its own: with no collection written there is no skin to win and the panel
 * falls back to coins. A test that needs skins calls WriteCollection and Unlock first and Build
 * afterwards, because the skin subpanel lists its candidates once, on creation.
 * RewardPanelRequested then opens the panel, a button claims or declines, and LevelSummaryFinished
 * marks the close.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/sprites/sprite.h"
#include "game/core/events/vibration_requested.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "game/core/events/collection_events.h"
#include "game/screens/reward_collectible_subpanel.h"
#include "game/screens/reward_currency_subpanel.h"
#include "game/screens/reward_panel.h"
#include "game/core/events/reward_panel_requested.h"
#include "tests/game/screens/summary_fixture.h"

namespace {

// Each test reads its own content folder, where it may write a collection of skins.
class RewardScreensTest : public SummaryScreensTest {
protected:
    // The process id and the test name keep parallel runs apart, and remove_all clears what an
    // earlier run may have left under the same name. Loaded assets are dropped before the root
    // changes, so none from the former root is found in place of this folder's.
    void SetUp() override {
        SummaryScreensTest::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("sizeshift_reward_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        previousRoot = engine::AssetDatabase::ContentRoot();
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(root.string());
    }
    // Works backwards through SetUp: the scene goes first, then the loaded assets and the root,
    // and the folder last, when nothing should read from it any more.
    void TearDown() override {
        SummaryScreensTest::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    struct Skin {
        std::string name;
        const char* type;  // null: a template without a Collectible
    };
    // Writes the skins and a collection listing them in order; each skin gets a preview of its own.
    void WriteCollection(const std::vector<Skin>& skins) {
        // The collection file repeats the template paths in the order of the skins, as in
        // "skins/A.template.json", "skins/B.template.json". It has to be on disk before
        // Collection::Instance() is asked for its entries below.
        std::string list;
        for (const Skin& skin : skins) {
            const std::string path = "skins/" + skin.name + ".template.json";
            // Names and types are pasted into the JSON without escaping, so they must not contain
            // quotes or backslashes. A null type leaves the component list empty.
            const std::string components =
                skin.type != nullptr
                    ? R"({"type": "Collectible", "collectibleType": ")" + std::string(skin.type) + "\"}"
                    : "";
            Write(path, R"({"name": ")" + skin.name + R"(", "components": [)" + components + "]}");
            list += (list.empty() ? "\"" : ", \"") + path + "\"";
        }
        Write("collection/Skins.asset.json",
              R"({"$class": "PlayerCollection", "templates": [)" + list + "]}");
        // Each sprite is named after the id of its skin, which lets a test tell from the preview
        // image which skin is on show. Entries without a Collectible come back as null and are
        // skipped.
        for (Collectible* collectible : Collection::Instance()->Collectibles()) {
            if (collectible != nullptr) {
                auto sprite = std::make_shared<engine::Sprite>();
                sprite->name = collectible->UniqueId();
                collectible->SetPreview(sprite);
            }
        }
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk when the method returns.
        std::ofstream(root / path) << text;
    }
    static void Unlock(const std::string& id) { GameState::Default().Get<CollectionSavable>()->Unlock(id); }
    static bool Unlocked(const std::string& id) {
        return GameState::Default().Get<CollectionSavable>()->IsUnlocked(id);
    }

    // A subpanel of type S as a child panel of the reward panel's content.
    template <class S>
    S& MakeSubpanel(engine::Component& owner, const std::string& name) {
        // The subpanel sits inside the owner's content but has a content group of its own, so one
        // reward can be hidden while the panel around it is shown.
        engine::GameObject& object = Child(*Content(owner), name);
        engine::GameObject& content = Child(object, "Content");
        S& subpanel = *object.AddComponent<S>();
        subpanel.content = content.AddComponent<engine::ui::CanvasGroup>();
        return subpanel;
    }

    std::filesystem::path root;
    std::string previousRoot;
};

// The reward panel with a skin subpanel listed before the currency subpanel.
class RewardPanelTest : public RewardScreensTest {
protected:
    // Called by the test instead of SetUp, so that a collection can be written and skins unlocked
    // before the subpanels exist. The order in subpanels is the order of preference: coins are the
    // fallback when the skin is not eligible.
    void Build() {
        panel = &MakePanel<RewardPanel>("Reward");
        skin = &MakeSubpanel<CollectibleRewardSubpanel>(*panel, "Skin");
        preview = Child(*skin->content, "Preview").AddComponent<engine::ui::Image>();
        skin->previewImage = preview;
        coins = &MakeSubpanel<CurrencyRewardSubpanel>(*panel, "Coins");
        engine::GameObject& amountObject = Child(*coins->content, "Amount");
        amountObject.AddComponent<engine::ui::Text>()->SetText("{0}");
        coins->currencyCounter = amountObject.AddComponent<Counter>();
        coinEffect = Child(*coins->content, "Effect").AddComponent<CountingAnimation>();
        coins->currencyAnimation = coinEffect;
        panel->subpanels = {skin, coins};
        claim = MakeGroupedButton(*panel, "Claim");
        claimBasic = MakeGroupedButton(*panel, "ClaimBasic");
        decline = MakeGroupedButton(*panel, "Decline");
        panel->claimRewardButtonGroup = claim.group;
        panel->claimRewardButton = claim.button;
        panel->claimRewardButtonBasicGroup = claimBasic.group;
        panel->claimRewardBasicButton = claimBasic.button;
        panel->declineRewardButtonGroup = decline.group;
        panel->declineRewardButton = decline.button;
        locked = &MakeLabel(*panel, "Locked", "locked");
        unlocked = &MakeLabel(*panel, "Unlocked", "unlocked");
        panel->subtitleLockedText = locked;
        panel->subtitleUnlockedText = unlocked;
        Activate(*panel);
        Frames(2);
    }
    // Opens the panel and runs until its buttons are all offered.
    void OpenAndWaitForButtons() {
        RewardPanelRequested::Raise();
        // The decline is the last button to appear, a little over 3 s after the request.
        Seconds(3.2f);
    }

    RewardPanel* panel = nullptr;
    CollectibleRewardSubpanel* skin = nullptr;
    engine::ui::Image* preview = nullptr;
    CurrencyRewardSubpanel* coins = nullptr;
    CountingAnimation* coinEffect = nullptr;
    GroupedButton claim;
    GroupedButton claimBasic;
    GroupedButton decline;
    engine::ui::Text* locked = nullptr;
    engine::ui::Text* unlocked = nullptr;
};

TEST_F(RewardPanelTest, OpensAtOnceResetsTheProgressAndFallsBackToCurrencyWithoutASkinToWin) {
    Build();
    Recorder<AdLureShown> lures;
    Recorder<LevelSummaryFinished> finished;
    SaveRewardProgress(100);

    // The progress is checked before a frame has run: the request resets it to 0 within the Raise
    // call itself.
    RewardPanelRequested::Raise();
    EXPECT_EQ(SavedRewardProgress(), 0);
    Frames(2);
    EXPECT_TRUE(Shown(*panel)) << "without animation";
    EXPECT_FALSE(skin->IsEligible()) << "no collection asset";
    EXPECT_EQ(panel->CurrentSubpanel(), coins);
    EXPECT_TRUE(Hidden(*skin));
    EXPECT_EQ(coins->currencyCounter->CurrentValue(), 1000);
    EXPECT_TRUE(locked->GetGameObject().ActiveSelf());
    EXPECT_FALSE(unlocked->GetGameObject().ActiveSelf());
    Seconds(0.3f);
    EXPECT_TRUE(Shown(*coins));
    ASSERT_EQ(lures.Count(), 1u);
    EXPECT_EQ(lures.Last().SourceId, "Reward");
    EXPECT_EQ(finished.Count(), 0u) << "the hide at start raises nothing";
}

TEST_F(RewardPanelTest, TheCoinRewardCountsUpFromNothingAsThePanelOpens) {
    Build();
    // The duration has to be set before the request, since the count starts as the panel opens.
    // CurrentValue is the amount counted towards and AnimatedValue the number reached so far,
    // sampled after one frame, at about 0.5 s and at about 1.2 s.
    coins->currencyCounter->animationDuration = 1.0f;
    RewardPanelRequested::Raise();
    Frames(1);
    const int early = coins->currencyCounter->AnimatedValue();
    EXPECT_LT(early, 1000) << "the amount does not appear at once";
    Seconds(0.5f);
    const int halfWay = coins->currencyCounter->AnimatedValue();
    EXPECT_GT(halfWay, early);
    EXPECT_LT(halfWay, 1000);
    Seconds(0.7f);
    EXPECT_EQ(coins->currencyCounter->AnimatedValue(), 1000);
    EXPECT_EQ(coins->currencyCounter->CurrentValue(), 1000);
}

TEST_F(RewardPanelTest, TheButtonsPopInOneAfterTheOtherAndTheDeclineFadesInLast) {
    Build();
    RewardPanelRequested::Raise();
    Frames(2);
    EXPECT_FALSE(claim.group->BlocksRaycasts());
    EXPECT_LT(claim.group->GetTransform().LocalScale().x, 0.5f) << "popping in from 0";
    EXPECT_TRUE(Withdrawn(*claimBasic.group));
    EXPECT_TRUE(Withdrawn(*decline.group));
    // The waits add up from the request: claim is ready by about 0.4 s and the plain claim by
    // about 0.75 s. The decline still takes no input just before 3 s and is offered about 0.1 s
    // later.
    Seconds(0.36f);
    EXPECT_TRUE(Offered(*claim.group));
    EXPECT_FALSE(claimBasic.group->BlocksRaycasts());
    Seconds(0.35f);
    EXPECT_TRUE(Offered(*claimBasic.group));
    Seconds(2.25f);  // about 2.98 s
    EXPECT_FALSE(decline.group->BlocksRaycasts());
    Seconds(0.12f);
    EXPECT_TRUE(Offered(*decline.group));
}

TEST_F(RewardPanelTest, ThePlainClaimPaysAtOnceAndClosesAfterTheRewardAnimation) {
    Build();
    Recorder<VibrationRequested> vibrations;
    Recorder<LevelSummaryFinished> finished;
    OpenAndWaitForButtons();

    claimBasic.button->Press();
    EXPECT_EQ(Currency(), 1000);
    ASSERT_EQ(vibrations.Count(), 1u) << "the claim feedback";
    EXPECT_EQ(vibrations.Last().VibrationType, VibrationType::Success);
    EXPECT_TRUE(Withdrawn(*claim.group));
    EXPECT_TRUE(Withdrawn(*claimBasic.group));
    EXPECT_TRUE(Withdrawn(*decline.group));
    EXPECT_FALSE(locked->GetGameObject().ActiveSelf());
    EXPECT_TRUE(unlocked->GetGameObject().ActiveSelf());
    Frames(2);
    EXPECT_EQ(coinEffect->plays, 1);

    // The coins are paid at the press, but the panel stays for the effect and closes between about
    // 1.9 and 2.4 s. The balance is read again at the end to catch a second payment on closing.
    Seconds(1.9f);
    EXPECT_TRUE(Shown(*panel));
    EXPECT_EQ(finished.Count(), 0u);
    Seconds(0.5f);
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_EQ(finished.Count(), 1u);
    EXPECT_EQ(Currency(), 1000);
}

TEST_F(RewardPanelTest, TheAdClaimPaysOnlyForAWatchedAdOfItsOwnSource) {
    Build();
    Recorder<AdRequested> requests;
    Recorder<LevelSummaryFinished> finished;
    OpenAndWaitForButtons();

    for (const AdResult result : {AdResult::NoConnection, AdResult::NotReady, AdResult::Skipped}) {
        SCOPED_TRACE(static_cast<int>(result));
        // Every pass needs the buttons that the previous unwatched answer brought back. The three
        // presses give the three requests counted below.
        claim.button->Press();
        EXPECT_TRUE(Withdrawn(*claimBasic.group));
        AnswerAd("Reward", result);
        EXPECT_TRUE(Offered(*claim.group));
        EXPECT_TRUE(Offered(*claimBasic.group));
        EXPECT_TRUE(Offered(*decline.group));
    }
    ASSERT_EQ(requests.Count(), 3u);
    EXPECT_EQ(requests.Last().AdType, AdType::Rewarded);
    EXPECT_EQ(requests.Last().SourceId, "Reward");
    EXPECT_TRUE(requests.Last().IgnoreNoAds);

    // A watched ad of another source must neither pay nor change the subtitle. The request stays
    // open and is then settled by the answer for "Reward".
    claim.button->Press();
    AnswerAd("GainCurrency", AdResult::Watched);
    EXPECT_EQ(Currency(), 0);
    EXPECT_TRUE(locked->GetGameObject().ActiveSelf());
    AnswerAd("Reward", AdResult::Watched);
    EXPECT_EQ(Currency(), 1000);
    EXPECT_TRUE(unlocked->GetGameObject().ActiveSelf());
    Seconds(2.4f);
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_EQ(finished.Count(), 1u);
}

TEST_F(RewardPanelTest, DeclineClosesWithAnimationAndWithoutAReward) {
    Build();
    Recorder<LevelSummaryFinished> finished;
    OpenAndWaitForButtons();
    decline.button->Press();
    Frames(2);
    EXPECT_FALSE(Hidden(*panel)) << "fading out";
    Seconds(0.3f);
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_EQ(finished.Count(), 1u);
    EXPECT_EQ(Currency(), 0);
}

TEST_F(RewardPanelTest, PrefersALockedSkinAndUnlocksTheOneItShows) {
    WriteCollection({{"SmallDefault", "RewardProgress"}, {"SmallWizard", "RewardProgress"}});
    // With SmallDefault unlocked, SmallWizard is the one candidate left, which makes the random
    // choice predictable.
    Unlock("SmallDefault");
    Build();
    Recorder<CollectibleUnlocked> unlocks;
    Recorder<LevelSummaryFinished> finished;
    OpenAndWaitForButtons();
    ASSERT_EQ(panel->CurrentSubpanel(), skin);
    EXPECT_TRUE(Hidden(*coins));
    ASSERT_NE(preview->GetSprite(), nullptr);
    EXPECT_EQ(preview->GetSprite()->name, "SmallWizard");

    claimBasic.button->Press();
    EXPECT_TRUE(Unlocked("SmallWizard"));
    ASSERT_EQ(unlocks.Count(), 1u);
    EXPECT_EQ(unlocks.Last().CollectibleId(), "SmallWizard");
    EXPECT_EQ(Currency(), 0);
    Seconds(0.9f);
    EXPECT_EQ(finished.Count(), 0u);
    Seconds(0.4f);
    EXPECT_EQ(finished.Count(), 1u) << "closed 1 s after the claim";

    // The claim above unlocked the last skin, so the same panel, opened a second time, has to turn
    // to the coins.
    SaveRewardProgress(100);
    OpenAndWaitForButtons();
    EXPECT_EQ(panel->CurrentSubpanel(), coins) << "no skin left to win";
}

TEST_F(RewardScreensTest, TheSkinRewardListsTheLockedSmallFormSkinsOnceAndPicksAmongThemAtRandom) {
    WriteCollection({{"SmallDefault", "RewardProgress"},
                     {"BigViking", "Currency"},
                     {"SmallPirate", "RewardProgress"},
                     {"Plain", nullptr},
                     {"Hat", "None"},
                     {"SmallCowboy", "RewardProgress"}});
    Unlock("SmallPirate");
    // The subpanel is tested without a reward panel, so the test calls Initialize and Claim
    // itself. The object stays inactive until its fields are set, because the list of candidates
    // is made when it is created.
    engine::GameObject& object = Create("Skin");
    object.SetActive(false);
    auto* subpanel = object.AddComponent<CollectibleRewardSubpanel>();
    subpanel->content = Child(object, "Content").AddComponent<engine::ui::CanvasGroup>();
    subpanel->previewImage = Child(object, "Preview").AddComponent<engine::ui::Image>();
    object.SetActive(true);

    // Of the six skins two remain. SmallPirate is already unlocked, BigViking and Hat have other
    // types, and Plain has no Collectible and must not break the listing.
    std::vector<std::string> listed;
    for (const auto& entry : subpanel->UnlockableCollectibles()) {
        listed.push_back(entry->UniqueId());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"SmallDefault", "SmallCowboy"}));
    EXPECT_TRUE(subpanel->IsEligible());

    // Unlocking from outside does not shorten the list, so SmallDefault can still be drawn below.
    Unlock("SmallDefault");
    EXPECT_EQ(subpanel->UnlockableCollectibles().size(), 2u) << "the list is made once, on creation";

    std::set<std::string> picked;
    // Each Initialize draws again and sets the preview to match. With two equally likely skins,
    // the chance that 64 draws miss one of them is 2 to the power of -63, so the test does not
    // fail by bad luck.
    for (int i = 0; i < 64; ++i) {
        subpanel->Initialize();
        ASSERT_NE(subpanel->RandomCollectible(), nullptr);
        picked.insert(subpanel->RandomCollectible()->UniqueId());
        EXPECT_EQ(subpanel->previewImage->GetSprite()->name, subpanel->RandomCollectible()->UniqueId());
    }
    EXPECT_EQ(picked, (std::set<std::string>{"SmallDefault", "SmallCowboy"}));

    int completed = 0;
    // A claim takes its skin off the list, so two claims empty it whichever skin is drawn first.
    // The wait of 1.05 s lets the callback of one claim run before the next begins, and while the
    // counter it refers to still exists.
    for (int claimed = 0; claimed < 2; ++claimed) {
        subpanel->Initialize();
        subpanel->Claim([&completed] { ++completed; });
        Seconds(1.05f);
    }
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(subpanel->UnlockableCollectibles().empty());
    EXPECT_FALSE(subpanel->IsEligible());
    EXPECT_TRUE(Unlocked("SmallCowboy"));
}

}  // namespace
