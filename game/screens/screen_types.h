#pragma once

// Registers the screens (home, HUD, currency, transition, back button, policy) and their click
// methods with the engine's registry.
void RegisterScreenTypes();
