#pragma once

// Registers the gesture detectors with the type registry.
void RegisterInputTypes();
