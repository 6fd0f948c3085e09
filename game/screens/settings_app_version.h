#pragma once
// Shows the application's version in a label whose authored text is the key of a format holding
// "{0}" ("VersionFormat": "Version {0}"), set once when created.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Text;
}

class AppVersionDisplay : public engine::Component {
    ENGINE_COMPONENT(AppVersionDisplay)
public:
    // The label on the same object when left empty.
    engine::Ref<engine::ui::Text> text;

    void Awake() override;
};
