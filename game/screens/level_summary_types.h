#pragma once

// Registers the level summary, the reward panel with its subpanels and bar, the currency gain
// button and the revive offer.
void RegisterLevelSummaryTypes();
