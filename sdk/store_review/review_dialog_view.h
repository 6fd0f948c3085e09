#pragma once
// The stand-in's review dialog over the game, as a phone shows it: the app's name, a row of stars
// and "Not now". A star answers with its rating at once.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace sdk {

class ReviewDialogView : public engine::Component {
    ENGINE_COMPONENT(ReviewDialogView)
public:
    engine::Ref<engine::ui::Text> appName;
    // Star i (0-based) rates i + 1.
    std::vector<engine::Ref<engine::ui::Button>> stars;
    engine::Ref<engine::ui::Button> notNowButton;

    void Awake() override;
};

// Registers the dialog with the engine's registry. The stand-in calls it before it builds the
// dialog; calling it again does nothing new.
void RegisterStoreReviewTypes();

}  // namespace sdk
