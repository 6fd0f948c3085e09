#pragma once

// Registers the drivers of the demonstration scenes with the type registry.
void RegisterDemoTypes();
