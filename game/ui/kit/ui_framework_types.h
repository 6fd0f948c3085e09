#pragma once

// Registers the panel framework (Panel, Counter, ProgressBar, AspectRatioScaler, SafeArea)
// with the type registry.
void RegisterUiFrameworkTypes();
