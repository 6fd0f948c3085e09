#pragma once

// Registers the core's asset classes (variables, DesignSetup) with the type registry, and the reset
// of the bus and the savable sets with the engine's test reset.
void RegisterCoreTypes();
