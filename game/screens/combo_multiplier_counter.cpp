#include "game/screens/combo_multiplier_counter.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"
#include "game/core/events/level_events.h"
#include "game/ui/kit/counter.h"

void ComboMultiplierCounter::Awake() {
    // Inactive ones too: the HUD is hidden when the scene is created.
    counter = GetComponentInChildren<Counter>(true);
    Keep(LevelStarted::Subscribe<&ComboMultiplierCounter::OnLevelStarted>(this));
    Keep(ComboMultiplierChanged::Subscribe<&ComboMultiplierCounter::OnComboMultiplierChanged>(this));
}

// Hidden, the counter is inactive too, so the Set that follows shows its value at once.
void ComboMultiplierCounter::SetVisibility(int multiplier) {
    GetGameObject().SetActive(multiplier > 1);
}

void ComboMultiplierCounter::OnLevelStarted() {
    SetVisibility(1);
    if (Counter* shown = counter.Get()) {
        shown->Set(0);
    }
}

void ComboMultiplierCounter::OnComboMultiplierChanged(const ComboMultiplierChanged& e) {
    SetVisibility(e.ComboMultiplier);
    if (Counter* shown = counter.Get()) {
        shown->Set(e.ComboMultiplier);
    }
}

void ComboMultiplierCounter::Reflect(engine::TypeBuilder<ComboMultiplierCounter>& type) {
    (void)type;
}
