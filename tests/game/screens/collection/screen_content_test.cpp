/*
 * Loads the collection and home screens from the content folder in the source tree, instead of
 * building them in code, and checks what a player would see. SetUp runs the base fixture, then
 * moves the content root to the source tree and makes a bare canvas. The tests instantiate
 * templates under that canvas, let frames pass, act through events, tabs and buttons, and read
 * components by path. Expected names, order and texts are those of the content, so a content
 * change can require a change here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "game/core/events/collection_events.h"
#include "game/screens/back_to_home_button.h"
#include "game/core/events/screen_events.h"
#include "game/screens/screens_module.h"
#include "game/ui/kit/ui_kit_module.h"
#include "tests/game/screens/collection/screen_fixture.h"

namespace {

using collection_testing::ScreenTest;
using testing::ElementsAre;

// The shipped collection screen and home screen over the shipped content.
class ShippedScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        // Must run first: it points the content root at a temporary folder and resets the shared
        // state, and the lines below then override part of that.
        ScreenTest::SetUp();
        // The home screen also holds the settings button.
        RegisterScreenTypes();
        // The shop's featured skin and its coin button use effects and the gain button.
        RegisterUiKitTypes();
        // The root to restore was saved by the base before this second change, so the base
        // TearDown still returns to the right folder.
        engine::AssetDatabase::SetContentRoot(SIZESHIFT_SOURCE_DIR "/content");
        engine::AssetDatabase::UnloadAllForTesting();
        // The tests compare English texts such as "Big giant", so the language is fixed before the
        // localization manager is reset, and the machine's own language cannot decide the result.
        engine::Application::SetSystemLanguageOverride("English");
        LocalizationManager::ResetForTesting();
        canvas = &engine::ui::CreateUiObject("Canvas");
        canvas->AddComponent<engine::ui::CanvasScaler>();
        canvas->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        // The base fixture does not touch this process-wide override, so it has to be undone here.
        engine::Application::SetSystemLanguageOverride("");
        ScreenTest::TearDown();
    }

    // The path is relative to the content root and must name an existing template, because the
    // result is dereferenced at once.
    engine::GameObject& Load(const std::string& path) {
        auto* source = engine::AssetDatabase::Load<engine::Template>(path);
        return engine::Instantiate(*source, &canvas->GetTransform());
    }

    // Throws with the component name and path when the object or its component is missing, so a
    // renamed object in a template fails the test with a readable message and not with a null
    // dereference.
    template <class T>
    static T& At(engine::GameObject& root, const std::string& path) {
        engine::Transform* found = root.GetTransform().Find(path);
        if (found == nullptr || found->GetGameObject().GetComponent<T>() == nullptr) {
            throw std::invalid_argument("no " + std::string(T::StaticClassName) + " at " + path);
        }
        return *found->GetGameObject().GetComponent<T>();
    }

    // Inactive slots are left out, while an active slot without a skin yields "(none)", so a stray
    // empty slot breaks the comparison.
    static std::vector<std::string> ShownSkins(const CollectionSection& section) {
        std::vector<std::string> shown;
        for (const auto& slot : section.elements) {
            if (slot->GetGameObject().ActiveSelf()) {
                shown.push_back(slot->collectible ? slot->collectible->UniqueId() : "(none)");
            }
        }
        return shown;
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(ShippedScreenTest, TheCollectionScreenShowsEachFormsSkinsInItsGridWithItsPrice) {
    engine::GameObject& screen = Load("templates/ui/screens/CollectionPanel.template.json");
    Frames(2);
    auto& shipped = At<CollectionPanel>(screen, "");
    ASSERT_EQ(shipped.sections.size(), 2u);
    CollectionSection& bigSection = *shipped.sections[0];
    CollectionSection& smallSection = *shipped.sections[1];
    ASSERT_TRUE(shipped.featuredElement);
    EXPECT_TRUE(shipped.featuredElement->isFeatured);

    Open();

    EXPECT_EQ(bigSection.elements.size(), 9u) << "one slot per big skin";

    EXPECT_THAT(ShownSkins(bigSection),
                ElementsAre("BigDefault", "BigViking", "BigKing", "BigKnight", "BigDevil", "BigSamurai",
                            "BigRobot", "BigPharaoh", "BigChef"));
    EXPECT_FALSE(smallSection.GetGameObject().ActiveSelf());
    EXPECT_EQ(bigSection.titleText->GetText(), "Big giant");
    EXPECT_EQ(shipped.featuredElement->collectible->UniqueId(), "BigDefault");
    EXPECT_NE(shipped.featuredElement->previewImage->GetSprite(), nullptr)
        << "the drawn preview until one is rendered";
    // The expected label is composed from the same static price the buttons use, so changing the
    // price needs no change here. The check for a positive value rules out label and price
    // agreeing on zero.
    const int price = UnlockRandomCollectibleButton::cost;
    EXPECT_GT(price, 0);
    auto& bigPrice = At<engine::ui::Text>(bigSection.GetGameObject(), "UnlockButton/Label");
    EXPECT_EQ(bigPrice.GetText(), "Unlock random for " + std::to_string(price));

    // No frame passes after this: the section, the slots and the large preview must have changed
    // by the time the call returns.
    At<engine::ui::Toggle>(screen, "Content/Safe/Card/Tabs/SmallTab/Toggle").SetIsOn(true);

    EXPECT_THAT(ShownSkins(smallSection),
                ElementsAre("SmallDefault", "SmallWizard", "SmallPirate", "SmallAstronaut", "SmallCowboy",
                            "SmallNinja", "SmallClown", "SmallBee", "SmallAlien"));
    EXPECT_FALSE(bigSection.GetGameObject().ActiveSelf());
    EXPECT_EQ(shipped.featuredElement->collectible->UniqueId(), "SmallDefault");

    // Closing takes a moment, so the content is checked only after half a second.
    At<BackToHomeButton>(screen, "Content/Safe/BackButton").Click();
    Seconds(0.5f);
    EXPECT_FALSE(shipped.content->GetGameObject().ActiveSelf());
}

TEST_F(ShippedScreenTest, BothRoulettesBlockTheWholeScreenFromAboveEverythingElse) {
    engine::GameObject& screen = Load("templates/ui/screens/CollectionPanel.template.json");
    Frames(2);
    Open();
    engine::Transform& content = At<CollectionPanel>(screen, "").content->GetTransform();
    const auto& canvasRect = static_cast<const engine::ui::RectTransform&>(canvas->GetTransform());

    for (const char* section : {"BigSection", "SmallSection"}) {
        auto& unlock =
            At<RandomUnlockButton>(screen, std::string("Content/Safe/Card/") + section + "/UnlockButton");
        engine::ui::Image* blocker = unlock.inputBlocker.Get();
        ASSERT_NE(blocker, nullptr) << section;
        EXPECT_FALSE(blocker->Enabled()) << section;
        // Content has a single last child, so passing for both sections means that both buttons
        // share one blocker object.
        EXPECT_EQ(&blocker->GetTransform(), &content.GetChild(content.ChildCount() - 1))
            << "drawn last, on top";
        EXPECT_EQ(blocker->Rectangle()->WorldBounds(), canvasRect.WorldBounds()) << section;
    }
}

TEST_F(ShippedScreenTest, TheHomeScreensShopButtonCarriesTheDotForAnAffordableUnlock) {
    Load("templates/ui/screens/CollectionPanel.template.json");
    engine::GameObject& home = Load("templates/ui/screens/HomePanel.template.json");
    SetCurrency(UnlockRandomCollectibleButton::cost);
    Frames(2);
    auto& notification = At<ShopButtonNotification>(home, "Content/CollectionButton");
    ASSERT_TRUE(notification.notification);
    EXPECT_TRUE(notification.notification->ActiveSelf());

    // One less than the price is the nearest amount that must hide the dot. The level event is
    // needed because a change of currency does not refresh the dot by itself.
    SetCurrency(UnlockRandomCollectibleButton::cost - 1);
    hub->LevelSpawned(nullptr);
    EXPECT_FALSE(notification.notification->ActiveSelf());
}

}  // namespace
