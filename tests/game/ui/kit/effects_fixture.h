#pragma once
// The UI framework scene with the effects registered, a canvas, and helpers that build effects on
// inactive objects (so fields are set before their creation hook) and record bus events.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/kit/ui_kit_module.h"
#include "tests/game/ui/kit/ui_framework_fixture.h"

namespace effects_testing {

class EffectsTest : public ui_framework_testing::UiFrameworkTest {
protected:
    void SetUp() override {
        UiFrameworkTest::SetUp();
        RegisterUiKitTypes();
        canvas = &MakeCanvas();
        Frames(1);
    }

    // A UI element under the canvas, inactive until Activate.
    engine::GameObject& Element(const std::string& name,
                                engine::Vector2 anchoredPosition = engine::Vector2(0.0f)) {
        engine::GameObject& object = Child(*canvas, name);
        object.SetActive(false);
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(&object.GetTransform());
        rect->SetAnchoredPosition(anchoredPosition);
        return object;
    }
    static engine::ui::RectTransform& Rect(engine::GameObject& object) {
        return *dynamic_cast<engine::ui::RectTransform*>(&object.GetTransform());
    }
    static void Activate(engine::Component& component) { component.GetGameObject().SetActive(true); }

    engine::ui::Canvas* canvas = nullptr;
};

// Every delivered T, in order, while it lives.
template <class T>
class Recorder {
public:
    Recorder() { T::AddListener(*this); }
    ~Recorder() { T::RemoveListener(*this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void operator()(const T& event) { events.push_back(event.Shared()); }

    std::vector<std::shared_ptr<const T>> events;
};

}  // namespace effects_testing
