#pragma once

// Registers the design setup and the variables with the type registry, and the resets of the bus and
// the game state between tests.
void RegisterCoreTypes();
