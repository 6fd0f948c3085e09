#pragma once

// Registers the panel framework, counters, progress bars, scalers and UI effects with the type registry.
void RegisterUiKitTypes();
