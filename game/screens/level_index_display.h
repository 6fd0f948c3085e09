#pragma once
// The number of the level to play (plus offset) in a UI label whose authored text is the key of
// a format holding "{0}". It refreshes when enabled and on every transition, so it already shows
// the next level while the transition cover is up.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class TextMesh;
}
namespace engine::ui {
class Text;
}

// The shown number: the saved level index + offset + 1, in the localized format of the key.
[[nodiscard]] std::string LevelNumberText(const std::string& key, int offset);

class LevelIndexDisplay : public engine::Component {
    ENGINE_COMPONENT(LevelIndexDisplay)
public:
    // 0 shows the level to play, 1 the level after it.
    int offset = 0;
    // The first label on the object or below it.
    engine::Ref<engine::ui::Text> text;
    // That label's authored text, read at creation.
    std::string key;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Refresh();
};

// The same display as a text placed in the 3D scene.
class LevelIndexDisplaySceneObject : public engine::Component {
    ENGINE_COMPONENT(LevelIndexDisplaySceneObject)
public:
    int offset = 0;
    engine::Ref<engine::TextMesh> text;
    std::string key;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Refresh();
};
