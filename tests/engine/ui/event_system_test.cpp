/*
 * Drives the UI event system with simulated pointer input and checks which graphic is hit and
 * which button is clicked. A raycast walks the canvases from the topmost down, skips graphics that
 * are disabled, masked out or let through by a canvas group, and returns the front one; a click
 * then goes to the button on that object or above it. The event system and the input state are
 * static, so tests share them, and buttons report clicks into a list in the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vector2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::EventSystem;
using engine::ui::Image;
using ui_testing::ScreenCentre;
using ui_testing::UiTest;

class EventSystemTest : public UiTest {
protected:
    // A button with an image, counting its clicks.
    Button& MakeButton(engine::Component& parent, Vector2 position, Vector2 size, std::string name) {
        // The image gives the button an area that raycasts can hit; the button draws nothing of
        // its own here.
        Image& image = Box(parent, position, size, name);
        auto* button = image.GetGameObject().AddComponent<Button>();
        // The listener captures the name by value because the parameter is gone when the click
        // arrives. It also captures this, so it must not be invoked after the fixture is
        // destroyed.
        button->OnClick().AddListener([this, name] { clicks.push_back(name); });
        return *button;
    }
    // Names of the clicked buttons in click order. Tests clear it between steps whose results
    // would otherwise add up.
    std::vector<std::string> clicks;
};

// Relative to the screen centre, Back covers x from -200 to 200, Front from -100 to 300 and the
// child from -50 to 50. The probes at 150, -150, 0 and -120 each fall into a different overlap of
// the three or outside some of them.
TEST_F(EventSystemTest, TopmostGraphicWins) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& back = Box(canvas, {0, 0}, {400, 400}, "Back");
    Image& front = Box(canvas, {100, 0}, {400, 400}, "Front");
    Image& child = Box(back, {0, 0}, {100, 100}, "Child of back");

    EXPECT_EQ(EventSystem::Raycast(ScreenCentre + Vector2(150, 0)), &front);  // later sibling on top
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre + Vector2(-150, 0)), &back);
    // The child is drawn after its parent but before the parent's later sibling.
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre), &front);
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre + Vector2(-120, 0)), &back);
    // This child covers x from -175 to -125, so the point that hit Back before now hits the child
    // drawn over it.
    Box(back, {-150, 0}, {50, 50}, "Far child");
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre + Vector2(-150, 0))->GetName(), "Far child");

    // The list runs from front to back, the reverse of drawing order: Back, its child, then Front.
    const auto all = EventSystem::RaycastAll(ScreenCentre);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].graphic, &front);
    EXPECT_EQ(all[1].graphic, &child);
    EXPECT_EQ(all[2].graphic, &back);
    EXPECT_EQ(all[0].canvas, &canvas);

    // Each step takes the current winner out in a different way (target flag, disabled component,
    // inactive object), and the next graphic behind it must take over.
    front.SetRaycastTarget(false);
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre), &child);
    child.SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre), &back);
    back.GetGameObject().SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre), nullptr);
}

TEST_F(EventSystemTest, HigherCanvasesAreHitFirst) {
    engine::ui::Canvas& overlay = MakeCanvas("Overlay", 10);
    engine::ui::Canvas& base = MakeCanvas("Base", 0);
    Image& top = Box(overlay, {0, 0}, {100, 100}, "Top");
    Box(base, {0, 0}, {500, 500}, "Bottom");
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre), &top);
    // With order -1 the overlay is now drawn below the base canvas, so the larger box covers it.
    overlay.SetSortingOrder(-1);
    EXPECT_NE(EventSystem::Raycast(ScreenCentre), &top);
}

// A row of group settings for a panel and for the box inside it, with the expected outcome:
// frontHit is childBlocks && (childIgnoresParents || parentBlocks).
struct GroupCase {
    std::string name;
    bool parentBlocks;
    bool childIgnoresParents;
    bool childBlocks;
    bool frontHit;
};

TEST_F(EventSystemTest, ContentGroupsDecideWhetherThePointerStops) {
    const GroupCase cases[] = {
        {"no group blocks", true, false, true, true},
        {"parent lets through", false, false, true, false},
        {"child lets through", true, false, false, false},
        {"child ignores a parent that lets through", false, true, true, true},
        {"child ignores its parent but lets through", true, true, false, false},
    };
    for (const GroupCase& c : cases) {
        engine::ui::Canvas& canvas = MakeCanvas(c.name);
        Image& back = Box(canvas, {0, 0}, {600, 600}, "Back");
        // The panel has no graphic and cannot be hit itself; it is there to carry the parent
        // group.
        engine::ui::RectTransform& panel = Element(canvas, {0, 0}, {600, 600}, "Panel");
        panel.GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.parentBlocks);
        Image& front = Box(panel, {0, 0}, {200, 200}, "Front");
        auto* own = front.GetGameObject().AddComponent<CanvasGroup>();
        own->SetBlocksRaycasts(c.childBlocks);
        own->SetIgnoreParentGroups(c.childIgnoresParents);
        // When the front box lets the pointer through, the ray goes on to the box behind it
        // instead of ending with no hit.
        EXPECT_EQ(EventSystem::Raycast(ScreenCentre), c.frontHit ? &front : &back) << c.name;
        EXPECT_EQ(CanvasGroup::AllowsRaycasts(front.GetGameObject()), c.frontHit) << c.name;
        // Hides this case's canvas so that its boxes take no part in the raycasts of the next
        // case.
        canvas.GetGameObject().SetActive(false);
    }
}

// Blocking raycasts and being interactable are separate settings. Above still catches the pointer
// while its group is off, which keeps the click from falling through to Below.
TEST_F(EventSystemTest, NonInteractableGroupCatchesThePointerButItsButtonsIgnoreIt) {
    engine::ui::Canvas& canvas = MakeCanvas();
    MakeButton(canvas, {0, 0}, {600, 600}, "Below");
    engine::ui::RectTransform& panel = Element(canvas, {0, 0}, {600, 600}, "Panel");
    auto* group = panel.GetGameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Button& above = MakeButton(panel, {0, 0}, {200, 200}, "Above");

    Click(ScreenCentre);
    EXPECT_TRUE(clicks.empty());
    // The button's own flag was never changed; the answer includes the group on its parent panel.
    EXPECT_FALSE(above.IsInteractable());
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre)->GetName(), "Above");

    group->SetInteractable(true);
    Click(ScreenCentre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Above"});
}

// The mask area is x and y from -100 to 100 around the centre. The content reaches 400 to each
// side and the nested box covers x from 250 to 350, so both have parts that are laid out but
// masked away.
TEST_F(EventSystemTest, MasksClipRaycastsOfTheirDescendants) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& background = Box(canvas, {0, 0}, {1000, 1000}, "Background");
    Image& window = Box(canvas, {0, 0}, {200, 200}, "Window");
    window.GetGameObject().AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    window.SetRaycastTarget(false);
    Image& content = Box(window, {0, 0}, {800, 100}, "Wide content");
    Image& nested = Box(content, {300, 0}, {100, 100}, "Nested outside");

    EXPECT_EQ(EventSystem::Raycast(ScreenCentre + Vector2(50, 0)), &content);
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre + Vector2(300, 0)),
              &background);  // on content, outside the mask
    // At x = 300 three boxes contain the point geometrically, but the mask drops the content and
    // its nested child and leaves the background.
    const auto under = EventSystem::RaycastAll(ScreenCentre + Vector2(300, 0));
    ASSERT_EQ(under.size(), 1u);
    EXPECT_NE(under[0].graphic, &nested);
    // A hidden mask graphic still catches the pointer when it is a target.
    window.SetRaycastTarget(true);
    // At y = 80 the point is above the content, whose half height is 50, and still inside the
    // window, whose half height is 100.
    EXPECT_EQ(EventSystem::Raycast(ScreenCentre + Vector2(0, 80)), &window);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    engine::ui::Canvas& canvas = MakeCanvas();
    MakeButton(canvas, {-300, 0}, {200, 200}, "A");
    MakeButton(canvas, {300, 0}, {200, 200}, "B");
    const Vector2 a = ScreenCentre + Vector2(-300, 0);
    const Vector2 b = ScreenCentre + Vector2(300, 0);
    const Vector2 empty = ScreenCentre + Vector2(0, 600);

    Click(a);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});

    clicks.clear();
    Press(a);
    MoveTo(b);
    Release(b);
    EXPECT_TRUE(clicks.empty()) << "press on A, release on B";

    Press(empty);
    MoveTo(b);
    Release(b);
    EXPECT_TRUE(clicks.empty()) << "press outside, release on B";

    // Leaving the button while holding does not cancel the press; what counts is the object under
    // the pointer at release. The list is still empty here because neither attempt before this one
    // clicked.
    Press(b);
    MoveTo(empty);
    MoveTo(b + Vector2(10, 10));
    Release(b + Vector2(10, 10));
    EXPECT_EQ(clicks, std::vector<std::string>{"B"}) << "left and came back before release";

    clicks.clear();
    // Feeds both button changes before a single Frame::Run. By the time the frame runs the button
    // is up again, so looking at the held state alone would miss this click.
    engine::Input::BeginFrame();
    engine::Input::FeedPointerPosition(a);
    engine::Input::FeedPointerButton(0, true);
    engine::Input::FeedPointerButton(0, false);
    engine::Frame::Run(1.0f / 60.0f);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"}) << "down and up within one frame";
}

TEST_F(EventSystemTest, ClicksOnChildrenReachTheButtonAboveThem) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, {0, 0}, {400, 200}, "Play");
    // The label covers the middle of the button, so the pointer meets the label first and the
    // press has to be passed up to the parent.
    Element(button, {0, 0}, {300, 100}, "Label").GetGameObject().AddComponent<engine::ui::Text>();
    Press(ScreenCentre);
    // The pressed object is the one that handles the press, not the label that was hit.
    EXPECT_EQ(EventSystem::CurrentPressed(), &button.GetGameObject());
    EXPECT_TRUE(button.IsPressed());
    Release(ScreenCentre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    EXPECT_EQ(EventSystem::CurrentPressed(), nullptr);
    EXPECT_FALSE(button.IsPressed());

    button.SetInteractable(false);
    Click(ScreenCentre);
    // Still 1 from the first click: the switched-off button added nothing.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, IsPointerOverUiCountsOnlyElementsThatCatchThePointer) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Image& target = Box(canvas, {0, 0}, {200, 200}, "Target");
    Image& decoration = Box(canvas, {0, 500}, {200, 200}, "Decoration");
    decoration.SetRaycastTarget(false);
    Image& passThrough = Box(canvas, {0, -500}, {200, 200}, "Pass-through");
    passThrough.GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);

    EXPECT_TRUE(EventSystem::IsPointerOverUI(ScreenCentre));
    // y = 300 lies in the gap between the target, which ends at 100, and the decoration, which
    // starts at 400.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ScreenCentre + Vector2(0, 300)));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ScreenCentre + Vector2(0, 500)));
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ScreenCentre + Vector2(0, -500)));

    MoveTo(ScreenCentre + Vector2(90, 90));
    // Without an argument the last pointer position is used, here just inside the target's corner.
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // A zero scale shrinks the target to a point, and no frame runs before the next check, so the
    // answer must come from the current transform and not from an earlier hit.
    target.GetTransform().SetLocalScale(engine::Vector3(0.0f));
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, SwitchedOffSystemSendsNothing) {
    engine::ui::Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, {0, 0}, {200, 200}, "Button");
    Press(ScreenCentre);
    // Switching off must also drop the press in progress; otherwise the button would stay pressed,
    // as the release that follows is ignored.
    EventSystem::SetEnabled(false);
    EXPECT_FALSE(button.IsPressed());
    Release(ScreenCentre);
    Click(ScreenCentre);
    EXPECT_TRUE(clicks.empty());
    // Turning it back on matters beyond this test because the switch is static. The single click
    // counted afterwards shows that nothing from the time it was off was kept for later.
    EventSystem::SetEnabled(true);
    Click(ScreenCentre);
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
