/*
 * Keeps the counter equal to the saved currency: the amount is read from the save at creation and
 * again after each currency change, never taken from the event itself.
 */
#include "game/screens/currency_counter.h"

#include "engine/scene/reflection.h"
#include "game/core/events/save_events.h"
#include "game/screens/saved_game.h"
#include "game/ui/kit/counter.h"

void CurrencyCounter::Awake() {
    Counter::Awake();
    Keep(SavableChanged::Subscribe<&CurrencyCounter::OnSavableChanged>(this));
    Initialize(SavedCurrency());
}

void CurrencyCounter::OnSavableChanged(const SavableChanged& e) {
    // Changes of other savables arrive here too; the cast gives null for them and the counter is
    // left alone.
    if (e.As<CurrencySavable>() != nullptr) {
        Set(SavedCurrency());
    }
}

void CurrencyCounter::Reflect(engine::TypeBuilder<CurrencyCounter>& type) {
    type.Base<Counter>();
}
