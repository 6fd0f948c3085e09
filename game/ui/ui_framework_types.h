#pragma once

// Registers the panel framework (Panel, Counter, ProgressBar, AspectRatioScaler, SafeArea) and the
// gallery driver with the type registry.
void RegisterUiFrameworkTypes();
