#include "game/screens/currency_counter.h"

#include "game/core/events/save_events.h"
#include "game/screens/saved_game.h"

void CurrencyCounter::Awake() {
    Counter::Awake();
    SavableChanged::AddListener<&CurrencyCounter::OnSavableChanged>(this);
    Initialize(SavedCurrency());
}

void CurrencyCounter::OnDestroy() {
    SavableChanged::RemoveListener<&CurrencyCounter::OnSavableChanged>(this);
    Counter::OnDestroy();
}

void CurrencyCounter::OnSavableChanged(const SavableChanged& e) {
    if (e.As<CurrencySavable>() != nullptr) {
        Set(SavedCurrency());
    }
}
