#pragma once

// Registers the localised text component with the type registry.
void RegisterLocalizationTypes();
