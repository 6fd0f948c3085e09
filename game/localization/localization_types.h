#pragma once

// Registers LocalizeText with the type registry and the reset of the localization service with
// the engine's test reset.
void RegisterLocalizationTypes();
