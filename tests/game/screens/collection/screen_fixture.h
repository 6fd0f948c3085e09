/*
 * Gives the collection tests a clean scene, builders for the parts of the screen and short helpers
 * to change and read saved state. A test usually writes its skins with WriteCollection, sets what
 * is owned and worn, calls BuildScreen and then Open, and acts through Touch, the tab toggles or
 * the event bus. Writing the collection comes before building, since the screen reads it from the
 * content folder. The saved state, event bus and content root are shared by the whole process, so
 * SetUp resets them before a test and TearDown clears up after it.
 */
#pragma once
// The collection screen built in code over a content folder of its own: a small collection of
// skins, the unlock price, a one-column localization sheet, the gameplay hub, an in-memory
// preference store and an idle bus for every test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/core/state_reset.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/screen.h"
#include "engine/render/render_module.h"
#include "engine/scene/assets.h"
#include "engine/scene/template.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_module.h"
#include "game/collection/collectible.h"
#include "game/collection/collection.h"
#include "game/screens/collection/collection_element.h"
#include "game/core/events/collection_events.h"
#include "game/screens/collection/collection_panel.h"
#include "game/screens/screens_module.h"
#include "game/screens/collection/collection_section.h"
#include "game/screens/collection/collection_tab.h"
#include "game/collection/collection_module.h"
#include "game/screens/collection/shop_notification.h"
#include "game/screens/collection/unlock_button.h"
#include "game/core/core_module.h"
#include "game/core/event.h"
#include "game/core/savable_set.h"
#include "game/core/savables.h"
#include "game/core/variables.h"
#include "game/flow/events.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localization_module.h"
#include "game/ui/kit/ui_kit_module.h"
#include "tests/game/collection/collection_fixture.h"
#include "tests/support/headless_scene.h"

namespace collection_testing {

// The name serves as file name, object name and the id that tests expect back, so it must be
// unique within a list: two equal names would write the same template file.
struct Skin {
    std::string name;
    CollectibleType type;
};

// The skins most tests use: three per form, the defaults first.
inline std::vector<Skin> ThreePerForm() {
    return {
        {"BigDefault", CollectibleType::Currency},        {"BigViking", CollectibleType::Currency},
        {"BigKing", CollectibleType::Currency},           {"SmallDefault", CollectibleType::RewardProgress},
        {"SmallPirate", CollectibleType::RewardProgress}, {"SmallWizard", CollectibleType::RewardProgress}};
}

// The slots a section built from its slot template, read when asked: they exist once the
// screen first opens.
class Slots {
public:
    // Without an owner the list reads as empty, which is the state of the fixture's sections
    // before BuildScreen.
    explicit Slots(const CollectionSection* owner = nullptr) : section(owner) {}
    // Uses at(), so an index past the last slot throws and fails the test instead of reading
    // outside the vector.
    CollectionElement* operator[](size_t i) const { return Refresh().at(i); }
    [[nodiscard]] size_t size() const { return Refresh().size(); }
    [[nodiscard]] auto begin() const { return Refresh().begin(); }
    // Only begin() refreshes. Refreshing here as well would clear the vector and invalidate the
    // iterator that begin() has just returned. For the same reason a loop over the slots must not
    // call size() or the index operator on the same object.
    [[nodiscard]] auto end() const { return built.end(); }

private:
    // Copies the section's references into plain pointers anew on every call, so slots made after
    // this object was constructed are seen. The returned vector holds its contents only until the
    // next refresh.
    const std::vector<CollectionElement*>& Refresh() const {
        built.clear();
        if (section != nullptr) {
            for (const engine::Ref<CollectionElement>& element : section->elements) {
                built.push_back(element.Get());
            }
        }
        return built;
    }
    const CollectionSection* section;
    // Mutable because the const readers above refill it.
    mutable std::vector<CollectionElement*> built;
};

// The parts of a built screen that tests touch.
struct Section {
    CollectionSection* section = nullptr;
    Slots slots;
};

// Points at components that belong to the scene. The button is held by its base type, so the same
// struct serves the button classes of both forms.
struct UnlockButtonParts {
    RandomUnlockButton* unlock = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::Text* label = nullptr;
    engine::ui::Image* overlay = nullptr;
    engine::ui::Image* blocker = nullptr;
};

class ScreenTest : public testing_support::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // Templates name their components by type, such as "Collectible" or "Image", so the types
        // have to be registered before a test loads one.
        engine::RegisterTweenSystem();
        engine::RegisterUiTypes();
        engine::RegisterRenderTypes();
        RegisterCoreTypes();
        RegisterLocalizationTypes();
        RegisterUiKitTypes();
        RegisterCollectionTypes();
        RegisterScreenTypes();
        // What follows is process-wide, so whatever an earlier test left behind is dropped before
        // this test creates objects that read it.
        engine::StateReset::RunAll();
        engine::Screen::Reset();
        engine::PreferenceStore::OpenInMemory();
        Cindrel::ResetEventBusForTests();
        GameState::ResetForTests();
        GameSettings::ResetForTests();
        LocalizationManager::ResetForTesting();

        // The process id keeps test processes running side by side apart, and the test name does
        // so within one process. A parameterized test has a slash in its name, so its root lies
        // one folder deeper, which create_directories handles.
        root = std::filesystem::temp_directory_path() /
               ("sizeshift_collection_screen_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left files under the same name, and a stale collection
        // would change what a test without one sees.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // Has to be read before the root is replaced, because TearDown puts this value back.
        previousRoot = engine::AssetDatabase::ContentRoot();
        engine::AssetDatabase::SetContentRoot(root.string());
        engine::AssetDatabase::UnloadAllForTesting();
        // Columns are separated by tabs. The title key ends in the name of the section's type, so
        // the Currency section is titled "Big giant"; {0} marks the place of the price.
        Write("Localization/Sheet.txt",
              "Key\tEnglish\nCollectionSectionCurrency\tBig giant\nCollectionSectionRewardProgress\tSmall "
              "giant\n"
              "UnlockRandomFormat\tUnlock for {0}\n");

        // The two prices differ so that a test can tell which one is compared: 80 covers the small
        // price of 60 but not the big price of 100.
        bigCost.Value = 100;
        smallCost.Value = 60;
        hub = Create("Game").AddComponent<Events>();
    }

    void TearDown() override {
        // The scene goes first, while the assets, content root and saved state its components may
        // still use are in place. Assets are then unloaded before the root changes and the folder
        // is deleted.
        HeadlessScene::TearDown();
        engine::AssetDatabase::UnloadAllForTesting();
        engine::AssetDatabase::SetContentRoot(previousRoot);
        std::filesystem::remove_all(root);
        Cindrel::ResetEventBusForTests();
        GameState::ResetForTests();
        LocalizationManager::ResetForTesting();
    }

    // Takes a path relative to the test's root, creates missing folders and replaces an existing
    // file. The stream is a temporary that closes at the end of the statement, so the text can be
    // loaded right after.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    // Skin templates and the collection asset listing them in this order.
    void WriteCollection(const std::vector<Skin>& skins) {
        std::string list;
        for (const Skin& skin : skins) {
            // The name is put into the JSON without escaping, so it must not contain quotes or
            // backslashes. The type is written by its enum name.
            Write("templates/skins/" + skin.name + ".template.json",
                  R"({"name": ")" + skin.name +
                      R"(", "components": [{"type": "Collectible", "collectibleType": ")" +
                      std::string(engine::EnumName(skin.type)) + R"("}]})");
            // The inner parentheses make the right side a std::string, so the separator literal
            // can be added to it. Skins A and B give two quoted paths with one comma between them,
            // and no skins give an empty array.
            list += (list.empty() ? "" : ", ") + ("\"templates/skins/" + skin.name + ".template.json\"");
        }
        Write("collection/Collection.asset.json",
              R"({"$class": "PlayerCollection", "templates": [)" + list + "]}");
    }

    // Needs a collection written beforehand, since the instance is dereferenced without a check.
    // Null entries are skipped, and an unknown name throws so that a typing error shows up as
    // such.
    static Collectible& SkinNamed(const std::string& name) {
        for (Collectible* collectible : Collection::Instance()->Collectibles()) {
            if (collectible != nullptr && collectible->UniqueId() == name) {
                return *collectible;
            }
        }
        throw std::invalid_argument("no skin " + name);
    }

    // Writes the id straight into the saved collection. Tests about the screen's reaction to an
    // unlock call Unlock on the skin itself instead.
    static void Own(const std::string& name) { GameState::Default().Get<CollectionSavable>()->Unlock(name); }
    static void SetCurrency(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }
    static int Currency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
    // Stores both ids as given, with no check that such skins exist or are owned, which lets a
    // test wear an unknown id.
    static void Wear(const std::string& big, const std::string& small) {
        GameState::Default().Get<PlayerSkeenSavable>()->SetValue(big);
        GameState::Default().Get<SmallSkeenSavable>()->SetValue(small);
    }
    static std::string WornBig() { return GameState::Default().Get<PlayerSkeenSavable>()->Value(); }
    static std::string WornSmall() { return GameState::Default().Get<SmallSkeenSavable>()->Value(); }

    static engine::GameObject& Ui(const std::string& name, engine::GameObject& parent) {
        return engine::ui::CreateUiObject(name, &parent.GetTransform());
    }

    // A slot with a preview, a lock icon and a border (the large preview has no border).
    static CollectionElement& MakeElement(engine::GameObject& parent, const std::string& name,
                                          CollectibleType type, bool featured) {
        engine::GameObject& object = Ui(name, parent);
        CollectionElement& element = *object.AddComponent<CollectionElement>();
        element.type = type;
        element.isFeatured = featured;
        element.previewImage = Ui("Preview", object).AddComponent<engine::ui::Image>();
        element.lockIcon = Ui("Lock", object).AddComponent<engine::ui::Image>();
        // The border is shown by enabling its image, so it starts disabled. For the large preview
        // featuredBorder is never assigned, so Bordered must not be called on it.
        if (!featured) {
            engine::ui::Image* border = Ui("Border", object).AddComponent<engine::ui::Image>();
            border->SetEnabled(false);
            element.featuredBorder = border;
        }
        return element;
    }

    // A section whose grid makes its slots from a slot template, as the shipped screen's does.
    Section MakeSection(engine::GameObject& parent, const std::string& name, CollectibleType type) {
        // Has to be on disk before the Load below. The component's fields refer to the children by
        // name, so "Preview", "Lock" and "Border" must match in both places. The second section
        // writes the same text again.
        Write("templates/ui/Slot.template.json", R"({"name": "Slot", "rect": {},
            "components": [{"type": "CollectionElement", "previewImage": "Preview", "lockIcon": "Lock",
                            "featuredBorder": "Border"}],
            "children": [{"name": "Preview", "rect": {}, "components": [{"type": "Image"}]},
                         {"name": "Lock", "rect": {}, "components": [{"type": "Image"}]},
                         {"name": "Border", "rect": {}, "components": [{"type": "Image", "enabled": false}]}]})");
        engine::GameObject& object = Ui(name, parent);
        Section made;
        made.section = object.AddComponent<CollectionSection>();
        made.section->type = type;
        made.section->titleText = Ui("Title", object).AddComponent<engine::ui::Text>();
        made.section->slotTemplate = engine::AssetDatabase::Load<engine::Template>("templates/ui/Slot.template.json");
        engine::GameObject& window = Ui("Grid", object);
        engine::ui::ScrollView* grid = window.AddComponent<engine::ui::ScrollView>();
        // CreateUiObject gives its objects a RectTransform, which the cast relies on. This object
        // is the scrolled content whose height the slot tests measure.
        grid->content = static_cast<engine::ui::RectTransform*>(&Ui("Slots", window).GetTransform());
        made.section->grid = grid;
        // Keeps the address of the component and not of the local struct, so the copy returned to
        // the caller stays valid.
        made.slots = Slots(made.section);
        return made;
    }

    // The big form's price label is a plain format, the small form's a localization key.
    template <class B>
    UnlockButtonParts MakeUnlockButton(engine::GameObject& parent, const std::string& name,
                                       IntVariable& cost) {
        engine::GameObject& object = Ui(name, parent);
        object.AddComponent<engine::ui::Image>();
        UnlockButtonParts parts;
        parts.button = object.AddComponent<engine::ui::Button>();
        parts.label = Ui("Price", object).AddComponent<engine::ui::Text>();
        // The label text has to be in place before the canvas is activated, because it is the
        // format for the price.
        parts.label->SetText(std::is_same_v<B, UnlockRandomCollectibleButton> ? "{0}" : "UnlockRandomFormat");
        parts.overlay = Ui("Inactive", object).AddComponent<engine::ui::Image>();
        parts.blocker = Ui("Blocker", object).AddComponent<engine::ui::Image>();
        parts.blocker->SetEnabled(false);
        B* unlock = object.AddComponent<B>();
        // The button gets the address of the caller's variable and no copy, so the variable must
        // outlive the button. The fixture's members do, since TearDown destroys the scene first.
        unlock->currencyCost = &cost;
        unlock->currencyCostLabel = parts.label;
        unlock->inactiveOverlay = parts.overlay;
        unlock->inputBlocker = parts.blocker;
        parts.unlock = unlock;
        return parts;
    }

    // The whole screen, created (Awake) in one go once every field is set, as a scene would.
    void BuildScreen() {
        engine::GameObject& canvasObject = engine::ui::CreateUiObject("Canvas");
        // Kept inactive until everything is wired. On an active canvas AddComponent would wake a
        // component while the references assigned after it are still null.
        canvasObject.SetActive(false);
        canvasObject.AddComponent<engine::ui::CanvasScaler>();
        canvasObject.AddComponent<engine::ui::Canvas>();

        engine::GameObject& panelObject = Ui("CollectionPanel", canvasObject);
        engine::GameObject& content = Ui("Content", panelObject);
        panel = panelObject.AddComponent<CollectionPanel>();
        panel->content = content.AddComponent<engine::ui::CanvasGroup>();
        // The large preview belongs to neither form, hence the type None; it shows whichever skin
        // is featured.
        featured = &MakeElement(content, "Featured", CollectibleType::None, true);
        panel->featuredElement = featured;
        big = MakeSection(content, "BigSection", CollectibleType::Currency);
        small = MakeSection(content, "SmallSection", CollectibleType::RewardProgress);
        // The big form comes first, the same order the shipped screen is expected to have.
        panel->sections = {big.section, small.section};

        engine::GameObject& tabs = Ui("Tabs", content);
        engine::ui::ToggleGroup* group = tabs.AddComponent<engine::ui::ToggleGroup>();
        bigTab = MakeTab(tabs, "BigTab", CollectibleType::Currency, *group);
        smallTab = MakeTab(tabs, "SmallTab", CollectibleType::RewardProgress, *group);

        bigButton = MakeUnlockButton<UnlockRandomCollectibleButton>(content, "UnlockBig", bigCost);
        smallButton = MakeUnlockButton<UnlockRandomCollectibleButton1>(content, "UnlockSmall", smallCost);

        canvasObject.SetActive(true);
        Frames(1);
    }

    // The tab component sits on the outer object and the toggle on a child named "Toggle", the
    // same nesting as in the shipped template. The toggle is returned because tests switch forms
    // by turning it on; the shared group turns the other one off.
    static engine::ui::Toggle* MakeTab(engine::GameObject& parent, const std::string& name,
                                       CollectibleType type, engine::ui::ToggleGroup& group) {
        engine::GameObject& object = Ui(name, parent);
        object.AddComponent<CollectionTab>()->type = type;
        engine::GameObject& toggleObject = Ui("Toggle", object);
        toggleObject.AddComponent<engine::ui::Image>();
        engine::ui::Toggle* toggle = toggleObject.AddComponent<engine::ui::Toggle>();
        toggle->SetGroup(&group);
        return toggle;
    }

    // The shop button's dot, on an object of its own.
    ShopButtonNotification& MakeNotification() {
        engine::GameObject& object = Create("ShopButton");
        // Inactive until the dot is assigned, so that the component does not wake without it.
        object.SetActive(false);
        engine::GameObject& dot = Create("Dot", &object.GetTransform());
        ShopButtonNotification& notification = *object.AddComponent<ShopButtonNotification>();
        notification.notification = &dot;
        object.SetActive(true);
        return notification;
    }

    // The panel opens by listening for this event, so it has to exist already. The half second
    // lets the opening finish before a test looks at the result.
    void Open() {
        CollectionPanelRequested::Raise();
        Seconds(0.5f);
    }

    // Calls the click handler directly with default event data. Hit testing plays no part, so an
    // input blocker lying over the slot would not stop it.
    static void Touch(CollectionElement& element) {
        engine::ui::PointerEventData data;
        element.OnPointerClick(data);
    }

    static bool Bordered(const CollectionElement& element) { return element.featuredBorder->Enabled(); }
    // The lock is shown by activating its object, unlike the border, which is shown by enabling
    // its image.
    static bool Locked(const CollectionElement& element) {
        return element.lockIcon->GetGameObject().ActiveSelf();
    }
    // Asks only the object's own flag, so a slot inside a hidden section can still count as
    // active.
    static bool Active(const engine::Component& component) { return component.GetGameObject().ActiveSelf(); }
    // Names of the bordered slots of both sections, in order.
    std::vector<std::string> BorderedSkins() const {
        std::vector<std::string> names;
        // Hidden sections are searched too, big before small. A result with one name therefore
        // also shows that no border was left behind in the other form.
        for (const Section* section : {&big, &small}) {
            for (const CollectionElement* slot : section->slots) {
                if (slot->featuredBorder->Enabled()) {
                    names.push_back(slot->collectible ? slot->collectible->UniqueId() : "(empty)");
                }
            }
        }
        return names;
    }

    std::filesystem::path root;
    std::string previousRoot;
    Events* hub = nullptr;
    // The buttons point at these two prices, so a test may change them as long as the screen
    // exists.
    IntVariable bigCost;
    IntVariable smallCost;
    // From here on the members are filled by BuildScreen. Tests that load templates instead leave
    // the pointers null.
    CollectionPanel* panel = nullptr;
    CollectionElement* featured = nullptr;
    Section big;
    Section small;
    engine::ui::Toggle* bigTab = nullptr;
    engine::ui::Toggle* smallTab = nullptr;
    UnlockButtonParts bigButton;
    UnlockButtonParts smallButton;
};

}  // namespace collection_testing
