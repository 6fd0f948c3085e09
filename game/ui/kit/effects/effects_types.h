#pragma once

// Registers the UI effects (the UIAnimation family) and the floating feedback graphics.
void RegisterUiEffectsTypes();
