#pragma once
// Shows the saved currency and counts to every new amount.

#include "game/ui/kit/counter.h"

class SavableChanged;

class CurrencyCounter : public Counter {
    ENGINE_COMPONENT(CurrencyCounter)
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSavableChanged(const SavableChanged& e);
};
