#pragma once

// Registers the game, the hub of gameplay signals and the level classes with the type registry.
void RegisterFlowTypes();
