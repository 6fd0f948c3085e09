/*
 * Reports panels and visible texts as JSON lines in two ways. While a stream is set, panels report
 * their own changes and an end-of-frame system compares the texts in view with those of the frame
 * before. PrintScreensNow takes a single snapshot instead and neither reads nor changes that
 * remembered state. Both ways use the same canvas walk and the same rule for which screen a text
 * belongs to.
 */
#include "game/ui/kit/screen_lines.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/frame.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_walk.h"
#include "game/core/game_time_line.h"
#include "game/ui/kit/panel.h"

namespace game {
namespace {

constexpr const char* SystemName = "screen lines";

// What was last printed for one text; seenAt is the number of the walk that last found it, not a
// time.
struct InView {
    engine::Ref<engine::ui::Text> text;
    std::string shown;
    int64_t seenAt = 0;
};

// The state shared by the panel reports and the end-of-frame system. The stream is not owned and
// must stay alive until PrintScreens is called with another one or with null.
struct ScreenState {
    std::ostream* out = nullptr;
    std::set<const Panel*> shownPanels;  // compared, never followed
    std::map<const engine::ui::Text*, InView> inView;
    int64_t walks = 0;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// Collects the texts that count as in view, in the order the walk visits them.
class TextsInView final : public engine::ui::UiGraphicVisitor {
public:
    std::vector<engine::ui::Text*> texts;

    void Visit(engine::ui::Graphic& graphic, const engine::ui::UiNodeState& state) override {
        auto* text = dynamic_cast<engine::ui::Text*>(&graphic);
        // Either alpha at 0 makes the product 0, so a transparent colour hides a text as much as a
        // transparent parent does.
        if (text == nullptr || text->GetText().empty() || state.hiddenMaskGraphic ||
            state.alpha * graphic.GetColor().a <= 0.0f) {
            return;
        }
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&text->GetTransform());
        if (rect == nullptr) {
            return;
        }
        const engine::Rect bounds = rect->WorldBounds();
        // A text 200 wide at scale 0.002 measures 0.4 and is left out.
        if (bounds.width < 0.5f || bounds.height < 0.5f) {
            return;  // scaled to nothing, as buttons are before they pop in
        }
        if (state.clipped) {
            const engine::Rect seen = engine::ui::Intersect(bounds, state.clip);
            // A text that only touches the clip along an edge has a width or height of 0 here and
            // counts as cut off.
            if (seen.width <= 0.0f || seen.height <= 0.0f) {
                return;
            }
        }
        texts.push_back(text);
    }
};

std::vector<engine::ui::Text*> WalkTexts() {
    TextsInView visitor;
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::RootCanvases()) {
        engine::ui::WalkCanvas(*canvas, visitor);
    }
    return visitor.texts;
}

// The outermost panel around the object, or null.
const Panel* ScreenOf(const engine::GameObject& object) {
    // The climb goes on to the root and overwrites the result at each panel, so the last one found
    // is the outermost. The object's own panel counts too.
    const Panel* screen = nullptr;
    for (const engine::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (const Panel* panel = at->GetGameObject().GetComponent<Panel>()) {
            screen = panel;
        }
    }
    return screen;
}

// A panel's class, or for a text outside every panel the object just below the root.
std::string ScreenName(const engine::GameObject& object) {
    if (const Panel* panel = ScreenOf(object)) {
        return std::string(panel->ClassName());
    }
    const engine::Transform* at = &object.GetTransform();
    // Stops at the child of the root: Canvas/Hud/Score/Value gives Hud. The root itself gives its
    // own name.
    while (at->Parent() != nullptr && at->Parent()->Parent() != nullptr) {
        at = at->Parent();
    }
    return at->GetGameObject().GetName();
}

void WriteTextLine(std::ostream& out, const engine::ui::Text& text) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["screen"] = ScreenName(text.GetGameObject());
    line["text"] = text.GetText();
    line["object"] = text.GetGameObject().Path();
    Cindrel::WriteGameTimeLine(out, std::move(line));
}

void WritePanelLine(const Panel& panel, bool shown) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["screen"] = std::string(panel.ClassName());
    line["shown"] = shown;
    line["object"] = panel.GetGameObject().Path();
    // Needs a stream; both callers test for one first.
    Cindrel::WriteGameTimeLine(*State().out, std::move(line));
}

// End of every frame: the texts that came into view or changed. Texts that left the view are
// forgotten, so they are told again when they come back.
void TellTextChanges() {
    ScreenState& state = State();
    if (state.out == nullptr) {
        return;
    }
    const int64_t walk = ++state.walks;
    for (engine::ui::Text* text : WalkTexts()) {
        InView& entry = state.inView[text];
        // The reference is compared as well as the words, because the key is a bare address that a
        // later Text could reuse. A new entry holds an empty reference, so it is printed.
        const bool same = entry.text.Get() == text && entry.shown == text->GetText();
        // Stamped before the early continue, or unchanged texts would be erased below and printed
        // again on the next frame.
        entry.seenAt = walk;
        if (same) {
            continue;
        }
        entry.text = engine::Ref<engine::ui::Text>(text);
        entry.shown = text->GetText();
        WriteTextLine(*state.out, *text);
    }
    std::erase_if(state.inView, [walk](const auto& item) { return item.second.seenAt != walk; });
}

}  // namespace

void PrintScreens(std::ostream* out) {
    ScreenState& state = State();
    state.out = out;
    // Forgetting everything makes the texts in view print again on the next frame. A panel already
    // open prints no hide line until it has been shown again.
    state.shownPanels.clear();
    state.inView.clear();
    // Removed first in every case, so a second call with a stream does not add the system twice
    // and a null stream just ends it.
    engine::Frame::RemoveSystem(SystemName);
    if (out != nullptr) {
        engine::Frame::AddSystem(engine::FramePhase::EndOfFrame, SystemName, &TellTextChanges);
    }
}

void PrintScreensNow(std::ostream& out) {
    struct Screen {
        std::string name;
        std::string object;
        nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    };
    std::vector<Screen> screens;
    // Finds or adds the entry with this name and path; texts outside every panel have an empty
    // path and share an entry by name. The returned reference holds only until the next call,
    // since push_back can move the entries.
    auto screenFor = [&screens](const Panel* panel, const engine::GameObject& object) -> Screen& {
        const std::string name = panel != nullptr ? std::string(panel->ClassName()) : ScreenName(object);
        const std::string path = panel != nullptr ? panel->GetGameObject().Path() : std::string();
        auto found = std::find_if(screens.begin(), screens.end(),
                                  [&](const Screen& s) { return s.name == name && s.object == path; });
        if (found != screens.end()) {
            return *found;
        }
        screens.push_back({name, path});
        return screens.back();
    };
    // Panels are added before the texts, so an open panel without any text is still listed, with
    // an empty array.
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::RootCanvases()) {
        for (const Panel* panel : canvas->GetGameObject().GetComponentsInChildren<Panel>()) {
            const engine::ui::CanvasGroup* content = panel->content.Get();
            // An inner panel is skipped because its texts are listed under the outermost one.
            if (content != nullptr && content->GetGameObject().ActiveInHierarchy() &&
                ScreenOf(panel->GetGameObject()) == panel) {
                screenFor(panel, panel->GetGameObject());
            }
        }
    }
    for (engine::ui::Text* text : WalkTexts()) {
        const engine::GameObject& object = text->GetGameObject();
        // This can add an entry too, for a text outside every panel or one whose panel the loop
        // above passed over.
        Screen& screen = screenFor(ScreenOf(object), object);
        screen.texts.push_back({{"text", text->GetText()}, {"object", object.Path()}});
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (Screen& screen : screens) {
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        item["screen"] = screen.name;
        if (!screen.object.empty()) {
            item["object"] = screen.object;
        }
        item["texts"] = std::move(screen.texts);
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["screens"] = std::move(list);
    Cindrel::WriteGameTimeLine(out, std::move(line));
}

void ReportPanelShown(const Panel& panel) {
    // insert reports true only for a panel not yet in the set, so a repeated Show prints one line.
    if (State().out != nullptr && State().shownPanels.insert(&panel).second) {
        WritePanelLine(panel, true);
    }
}

void ReportPanelHidden(const Panel& panel) {
    // erase returns 0 for a panel that was not reported as shown, which keeps the hide at start
    // silent.
    if (State().out != nullptr && State().shownPanels.erase(&panel) > 0) {
        WritePanelLine(panel, false);
    }
}

}  // namespace game
